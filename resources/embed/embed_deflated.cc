// Build-time tool: deflates files with zlib and writes a C++ source file that
// holds the compressed bytes as constant data, together with four parallel
// tables (names, data pointers, compressed sizes, raw sizes) that end with a
// null entry.
//
// Usage: embed_deflated OUTPUT.cc NAMESPACE PREFIX NAME=PATH...
// The tables are named <PREFIX>Names, <PREFIX>Data, <PREFIX>CompressedSizes
// and <PREFIX>RawSizes and live in NAMESPACE. Exit status 0 on success, 1 with
// a message on standard error otherwise; a failed run leaves no output file.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::vector<unsigned char> compressed;
  uint64_t raw_size = 0;
};

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in),
              std::istreambuf_iterator<char>());
  return !in.bad();
}

bool deflateAll(const std::string& raw, std::vector<unsigned char>* out) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  out->resize(size);
  int rc = compress2(out->data(), &size,
                     reinterpret_cast<const Bytef*>(raw.data()),
                     static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  if (rc != Z_OK) return false;
  out->resize(size);
  return true;
}

// Writes `text` as a C++ string literal; names come from the build script,
// but quotes and backslashes are escaped all the same.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

std::string generate(const std::string& ns, const std::string& prefix,
                     const std::vector<Entry>& entries) {
  std::ostringstream out;
  out << "// Generated at build time by embed_deflated. Do not edit.\n"
      << "#include <cstdint>\n\n"
      << "namespace " << ns << " {\n\nnamespace {\n\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    out << "// " << entries[i].name << "\n"
        << "constexpr unsigned char kDeflated" << i << "[] = {";
    const auto& bytes = entries[i].compressed;
    for (size_t k = 0; k < bytes.size(); ++k) {
      out << (k % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[k])
          << ",";
    }
    out << "\n};\n\n";
  }
  out << "}  // namespace\n\n";
  out << "extern const char* const " << prefix << "Names[] = {\n";
  for (const auto& e : entries) out << "    " << quoted(e.name) << ",\n";
  out << "    nullptr,\n};\n\n";
  out << "extern const unsigned char* const " << prefix << "Data[] = {\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    out << "    kDeflated" << i << ",\n";
  }
  out << "    nullptr,\n};\n\n";
  out << "extern const uint32_t " << prefix << "CompressedSizes[] = {\n";
  for (const auto& e : entries) out << "    " << e.compressed.size() << "u,\n";
  out << "    0u,\n};\n\n";
  out << "extern const uint32_t " << prefix << "RawSizes[] = {\n";
  for (const auto& e : entries) out << "    " << e.raw_size << "u,\n";
  out << "    0u,\n};\n\n";
  out << "}  // namespace " << ns << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: embed_deflated OUTPUT.cc NAMESPACE PREFIX NAME=PATH...\n";
    return 1;
  }
  const std::string output = argv[1];
  std::vector<Entry> entries;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
      std::cerr << "embed_deflated: expected NAME=PATH, got '" << arg << "'\n";
      return 1;
    }
    Entry entry;
    entry.name = arg.substr(0, eq);
    std::string raw;
    if (!readFile(arg.substr(eq + 1), &raw)) {
      std::cerr << "embed_deflated: cannot read " << arg.substr(eq + 1) << "\n";
      return 1;
    }
    if (raw.size() > std::numeric_limits<uint32_t>::max() ||
        !deflateAll(raw, &entry.compressed)) {
      std::cerr << "embed_deflated: cannot compress " << arg.substr(eq + 1)
                << "\n";
      return 1;
    }
    entry.raw_size = raw.size();
    entries.push_back(std::move(entry));
  }
  const std::string text = generate(argv[2], argv[3], entries);
  const std::string temp = output + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << "embed_deflated: cannot write " << temp << "\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) {
    std::cerr << "embed_deflated: cannot write " << output << "\n";
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}

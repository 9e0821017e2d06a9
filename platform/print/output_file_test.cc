#include "platform/print/output_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kavo::host::print {
namespace {

TEST(OutputFile, SafeFileNamesKeepOnlyTheLastComponentsPlainCharacters) {
  struct Case {
    const char* configured;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\out\\Erkl_T1.pdf", "Erkl_T1.pdf"},
      {"../../etc/passwd", "passwd"},
      {"Erkl T:1?.pdf", "Erkl_T_1_.pdf"},
      {"Bäckerei.pdf", "B_ckerei.pdf"},
      {"..", ""},
      {"a/.", ""},
      {"out/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(safeFileName(c.configured), c.name) << c.configured;
  }
}

TEST(OutputFile, ReplacesALinkInsteadOfFollowingIt) {
  char pattern[] = "/tmp/kavoprint-out-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::filesystem::path outside = dir / "outside.txt";
  std::ofstream(outside) << "keep";
  std::filesystem::create_directory(dir / "out");
  std::filesystem::create_symlink(outside, dir / "out" / "a.pdf");
  std::string error;
  ASSERT_TRUE(writeFileInside(dir / "out", "a.pdf", "%PDF", error)) << error;
  std::ifstream kept(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "out" / "a.pdf"));
  EXPECT_FALSE(writeFileInside(dir / "out", "../b.pdf", "x", error));
  EXPECT_FALSE(writeFileInside(dir / "missing", "b.pdf", "x", error));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kavo::host::print

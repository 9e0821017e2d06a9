/*
 * Runs the built kavo program as a child process and compares its exit status, standard output and
 * standard error with expected values. Every test goes through runKavo, which captures the streams
 * in two fixed files of the scratch folder, so runs have to follow one another within a process. A
 * run uses the small fake plug-in when --plugin names it, and otherwise the plug-in beside the
 * program. Changed declarations come from variantOfCleanExample, and printed PDFs are read back as
 * text through pdftotext. The build has to define KAVO_BINARY, KAVO_FAKE_PLUGIN and KAVO_EXAMPLES.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child sees
// the same environment as the test.
extern char** environ;

namespace {

// The status stays -1 when the program could not be started, and is 128 when it did not exit by
// itself, for instance after a signal. Neither value is one that the help texts of kavo name.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A folder of this test process's own, removed at exit, so that test runs
// side by side (a plain and a sanitizer build, say) never share their
// scratch files.
const std::string& scratchDir() {
  struct Folder {
    std::string path = ::testing::TempDir() + "/kavo-tool-test-XXXXXX";
    Folder() {
      // mkdtemp replaces the six X in place and creates the folder, so `path` holds the real name
      // afterwards. It needs writable characters, hence data() of a non-const string.
      if (mkdtemp(path.data()) == nullptr) {
        throw std::runtime_error("cannot create " + path);
      }
    }
    ~Folder() {
      std::error_code ignored;
      // The overload with an error code reports a failure without throwing, which would end the
      // process from within a destructor.
      std::filesystem::remove_all(path, ignored);
    }
  };
  // Created at the first call and destroyed at normal process exit, so all tests of one process
  // share the folder and must use distinct file names where contents have to last.
  static const Folder folder;
  return folder.path;
}

// A file that cannot be opened reads as an empty string, not as an error. Binary mode keeps
// carriage returns and NUL bytes, which some tests look for.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the kavo program with `args`, capturing both output streams; with
// `stdoutTarget`, standard output goes to that file instead; with
// `stdinSource`, standard input comes from that file.
ProgramRun runKavo(const std::vector<std::string>& args,
                   const std::string& stdoutTarget = "",
                   const std::string& stdinSource = "") {
  const std::string outPath = scratchDir() + "/kavo-out.txt";
  const std::string errPath = scratchDir() + "/kavo-err.txt";
  // Opens the files in the child, between its creation and the start of the program, so the
  // streams of the test process stay as they are.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, 1, stdoutTarget.empty() ? outPath.c_str() : stdoutTarget.c_str(),
      O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Without a source the child inherits the standard input of the test process.
  if (!stdinSource.empty()) {
    posix_spawn_file_actions_addopen(&actions, 0, stdinSource.c_str(),
                                     O_RDONLY, 0);
  }
  // Copies of the arguments, because argv needs pointers to writable characters. `all` must not
  // change once the pointers have been taken, or they would dangle. The first element becomes the
  // program's argv[0].
  std::vector<std::string> all = {KAVO_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  // The argument list ends at a null pointer; its length is passed nowhere.
  argv.push_back(nullptr);
  pid_t pid = 0;
  ProgramRun run;
  // posix_spawn returns 0 for success and an error number otherwise. After a failure there is no
  // child to wait for, so the status keeps its -1 and the test's own status check reports it.
  if (posix_spawn(&pid, KAVO_BINARY, &actions, nullptr, argv.data(), environ) ==
      0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  posix_spawn_file_actions_destroy(&actions);
  // With a stdoutTarget the child never opens outPath, so `out` then holds no output of this run
  // and must not be tested.
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

// Counts newline characters, so a last line without one does not count. A result of 1 for a single
// message therefore also shows that the line was ended.
int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// Tests that leave out --plugin with this path run against the default plug-in instead.
const std::string kFake = KAVO_FAKE_PLUGIN;

// Compares the whole output, so the order of the registrations, the indentation and the absence of
// further properties are checked along with the values.
TEST(KavoTool, InfoListsVersionsRegistrationsAndProperties) {
  const ProgramRun run = runKavo({"--plugin", kFake, "info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "plug-in: " + kFake +
                "\n"
                "product version: 1, 2, 3, 4\n"
                "file version: 2020, 1, 2, 3\n"
                "version text: 1.0.0.0\n"
                "plug-in types:\n"
                "  - 2\n"
                "registrations:\n"
                "  1. type 4 (processing information), fake_1, fake_get_info\n"
                "       Datenart = fake\n"
                "  2. type 7 (schema resolver), fake_1, fake_get_schema\n"
                "       Datenart = fake\n"
                "  3. type 1 (select list), fake_1, fake_get_selectlist\n"
                "       Datenart = fake\n"
                "properties of fake_1:\n"
                "  isBetaVersion = false\n"
                "  datenArt = fake\n"
                "  allowPrinting = true\n");
  EXPECT_EQ(run.err, "") << "the info line is below the default level";
}

TEST(KavoTool, SettingsFromFileAndFlagsReachThePlugin) {
  const std::string file = scratchDir() + "/kavo-settings.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it. The first line checks that a comment in a settings file is
  // passed over.
  std::ofstream(file) << "# test\nfake.receiver = F\n";
  ProgramRun run = runKavo({"--plugin", kFake, "--settings", file, "info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("  validReceiver = F\n"), std::string::npos);
  // --set stands before --settings here, so the test shows that the flag wins by its kind and not
  // by its place on the command line.
  run = runKavo({"--set", "fake.receiver=L", "--plugin", kFake, "--settings",
                 file, "info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("  validReceiver = L\n"), std::string::npos)
      << "a flag wins over the file";
}

// Level 2 lets the plug-in's one info line through. The second run keeps that level and adds only
// --no-logger, so the line can be missing for no other reason.
TEST(KavoTool, LogLevelAndLogger) {
  ProgramRun run = runKavo({"--plugin", kFake, "--log-level", "2", "info"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "[INFO] fake plug-in initialised\n");
  run = runKavo({"--plugin", kFake, "--log-level", "2", "--no-logger", "info"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(KavoTool, SchemaNamesAndInflates) {
  ProgramRun run = runKavo({"--plugin", kFake, "schema"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "root schema: fake.xsd\nschema version: 000001\n");
  run = runKavo({"--plugin", kFake, "schema", "fake.xsd"});
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind with position 0 can match only at the start, so this is a test for a prefix; it is used
  // in this way throughout the tests.
  EXPECT_EQ(run.out.rfind("<?xml version=\"1.0\"", 0), 0u);
  EXPECT_NE(run.out.find("<xs:element name=\"Fake\""), std::string::npos);
  EXPECT_EQ(run.out.back(), '\n');
}

// The case with /nonexistent.so shows that help is given without loading a plug-in: otherwise that
// run would end with status 1.
TEST(KavoTool, HelpOnEveryCommand) {
  const struct {
    std::vector<std::string> args;
    const char* start;
  } cases[] = {
      {{"--help"}, "Usage: kavo [OPTIONS] COMMAND"},
      {{"info", "--help"}, "Usage: kavo [OPTIONS] info"},
      {{"schema", "--help"}, "Usage: kavo [OPTIONS] schema [NAME]"},
      {{"selectlist", "--help"}, "Usage: kavo [OPTIONS] selectlist [FIELD]"},
      {{"--plugin", "/nonexistent.so", "schema", "x", "--help"},
       "Usage: kavo [OPTIONS] schema [NAME]"},
      {{"read", "--help"}, "Usage: kavo [OPTIONS] read [--nds] FILE"},
      {{"write-nds", "--nds", "--help"},
       "Usage: kavo [OPTIONS] write-nds [--nds] FILE"},
  };
  for (const auto& c : cases) {
    // The difference of the two addresses is the index of the case in the table.
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    const ProgramRun run = runKavo(c.args);
    EXPECT_EQ(run.status, 0) << c.start;
    EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// Each case names its exit status: 1 when the program itself fails, 2 for wrong use, 64 for wrong
// use of a declaration command. The message is only a part of the expected line. Cases without
// --plugin that get past the parsing rely on the plug-in beside the program.
TEST(KavoTool, ErrorsGiveOneLineAndNonZeroStatus) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {"no command", {}, 2, "no command given"},
      {"unknown command", {"frobnicate"}, 2, "unknown command frobnicate"},
      {"unknown option", {"--bogus", "info"}, 2, "unknown option --bogus"},
      {"missing value", {"info", "--plugin"}, 2, "needs a value"},
      {"bad level", {"--log-level", "5", "info"}, 2, "level from 0 to 4"},
      {"bad flag", {"--set", "novalue", "info"}, 2, "expected name=value"},
      {"extra argument",
       {"--plugin", kFake, "schema", "a", "b"},
       2,
       "at most one NAME"},
      {"extra field",
       {"--plugin", kFake, "selectlist", "a", "b"},
       2,
       "at most one FIELD"},
      {"missing plug-in",
       {"--plugin", "/nonexistent/lib.so", "info"},
       1,
       "cannot load plug-in /nonexistent/lib.so"},
      {"no plug-in", {"--plugin", KAVO_BINARY, "info"}, 1, "cannot load"},
      {"bare name is no search-path library",
       {"--plugin", "libz.so.1", "info"},
       1,
       "cannot load plug-in libz.so.1: ./libz.so.1"},
      {"missing settings",
       {"--settings", "/nonexistent.txt", "info"},
       1,
       "cannot read settings file /nonexistent.txt"},
      {"missing producers",
       {"--producers", "/nonexistent.txt", "info"},
       1,
       "cannot read producer data file /nonexistent.txt"},
      {"unknown schema",
       {"--plugin", kFake, "schema", "FAKE.XSD"},
       1,
       "unknown schema: FAKE.XSD"},
      {"control characters in a message",
       {"--plugin", kFake, "schema", "a\x1b[2J\tb"},
       1,
       "unknown schema: a [2J b"},
      {"throwing service",
       {"--plugin", kFake, "schema", "boom"},
       1,
       "kavo: error: schema store exploded"},
      {"read without FILE", {"read"}, 64, "read takes one FILE"},
      {"read with two FILEs", {"read", "a", "b"}, 64, "read takes one FILE"},
      {"write-nds without FILE", {"write-nds", "--nds"}, 64,
       "write-nds takes one FILE"},
      {"unknown option of read", {"read", "--bogus", "x"}, 64,
       "unknown option --bogus"},
      {"--nds without a declaration command", {"--nds", "info"}, 2,
       "unknown option --nds"},
      {"missing declaration file", {"read", "/nonexistent.xml"}, 1,
       "cannot read declaration file /nonexistent.xml"},
      {"no data-processing service",
       {"--plugin", kFake, "read", "-"},
       1,
       "the plug-in registers no data-processing service"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runKavo(c.args);
    EXPECT_EQ(run.status, c.status) << c.name;
    // Exactly one line, even for a message that repeats user input. In the case with control
    // characters, the escape character and the tab both come out as blanks, so "[2J" reaches the
    // terminal as plain text.
    EXPECT_EQ(lineCount(run.err), 1) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos)
        << c.name << ": " << run.err;
    EXPECT_EQ(run.err.rfind("kavo: ", 0), 0u) << c.name;
    // No partial result may appear before the error.
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// Writing to /dev/full fails with "no space left on device". Output is buffered, so the program
// notices only if it flushes and tests the stream before it returns. The cases cover both help
// texts and results.
TEST(KavoTool, OutputThatCannotBeWrittenFailsTheRun) {
  const std::vector<std::string> cases[] = {
      {"--help"},
      {"info", "--help"},
      {"--plugin", kFake, "info"},
      {"--plugin", kFake, "schema"},
  };
  for (const auto& args : cases) {
    const ProgramRun run = runKavo(args, "/dev/full");
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_EQ(run.err, "kavo: error: cannot write the output\n")
        << args.front();
  }
}

// The last line of standard error names the service's result code, and the
// exit status follows it.
int resultCode(const ProgramRun& run) {
  // Used for read and write-nds, where every code other than 0 means status 3. The check command
  // has the further statuses 1 and 2, so its tests use resultCodeLine instead.
  const std::string marker = "result code: ";
  const std::size_t at = run.err.rfind(marker);
  EXPECT_NE(at, std::string::npos) << run.err;
  EXPECT_EQ(run.err.back(), '\n');
  // EXPECT_NE records a failure but does not leave the function, so the position has to be tested
  // again before it is used. The -1 is no success for the caller either.
  if (at == std::string::npos) return -1;
  // The first newline after the marker must be the last character of the text, so nothing was
  // logged after the result code.
  EXPECT_EQ(run.err.find('\n', at), run.err.size() - 1) << "not the last line";
  const int code = std::stoi(run.err.substr(at + marker.size()));
  EXPECT_EQ(run.status, code == 0 ? 0 : 3) << run.err;
  return code;
}

// The input is no XML at all. A failed read must show in the result code and in status 3, and must
// leave standard output empty for the read as well as for the write.
TEST(KavoTool, ReadReportsTheResultCodeOfTheService) {
  const std::string notXml = scratchDir() + "/kavo-not-xml.txt";
  std::ofstream(notXml) << "keine Erklaerung";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"read", notXml},
                                             {"read", "--nds", notXml},
                                             {"write-nds", notXml}}) {
    const ProgramRun run = runKavo(args);
    EXPECT_NE(resultCode(run), 0) << args.front();
    EXPECT_EQ(run.out, "") << args.front();
  }
}

// One field instance of a declaration text: number, running number, row,
// Usb number (-2 without) and value.
using FieldInstance = std::tuple<std::string, int, int, int, std::string>;

std::string unescaped(const std::string& text) {
  // Group 1 is the name between "&" and ";", group 2 the digits of a decimal reference.
  // Hexadecimal references are not matched and stay as they are.
  static const std::regex reference("&(amp|lt|gt|quot|apos|#([0-9]+));");
  std::string out;
  // Marks the end of the last reference handled. Each round copies the plain text up to the next
  // reference, then the character it stands for: "A&amp;B" gives "A", then "&", and the append
  // after the loop adds "B".
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), reference), end;
       it != end; ++it) {
    out.append(last, (*it)[0].first);
    const std::string name = (*it)[1];
    // Only the chosen branch is evaluated, so stoi sees group 2 only for a numeric reference,
    // where it holds digits. The number becomes a single byte: "&#13;" is one carriage return.
    out += name == "amp"    ? "&"
           : name == "lt"   ? "<"
           : name == "gt"   ? ">"
           : name == "quot" ? "\""
           : name == "apos" ? "'"
                            : std::string(1, static_cast<char>(std::stoi((*it)[2])));
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

// The field instances of an EDS text (Feld elements, alone or in Usb) or
// of an NDS text (Feld elements in Vordruck, with their Kz).
std::multiset<FieldInstance> fieldInstances(const std::string& xml) {
  // Group 1 is the nr of a Usb, 2 the lfdNr of a Vordruck, 3 the attributes of a Feld, 4 its
  // closing slash if it has no body, 5 the usb of a Kz. The end tags have no group. Group 3 is
  // lazy so that the slash falls into group 4. An attribute value must not contain a raw ">".
  static const std::regex token(
      "<Usb nr=\"([^\"]*)\">|</Usb>|<Vordruck lfdNr=\"([^\"]*)\"|"
      "<Feld ([^>]*?)(/?)>|<Kz usb=\"([^\"]*)\"/>|</Feld>");
  static const std::regex attribute("([A-Za-z]+)=\"([^\"]*)\"");
  // A multiset makes the comparison independent of the order of the fields, while a field that is
  // lost or written twice still shows.
  std::multiset<FieldInstance> fields;
  int usb = -2;
  int lfdNr = 0;
  // The attributes of a Feld that has a body, kept until its Kz or its end tag tells which Usb
  // number belongs to it. Empty means that no such Feld is waiting.
  std::map<std::string, std::string> open;
  // The running number comes from the field's own lfdNr if it has one, as in EDS, and otherwise
  // from the Vordruck around it, as in NDS. A Feld without nr, index or wert makes at() throw,
  // which fails the test.
  auto emit = [&](const std::map<std::string, std::string>& a, int fieldUsb) {
    fields.emplace(a.at("nr"), a.count("lfdNr") ? std::stoi(a.at("lfdNr")) : lfdNr,
                   std::stoi(a.at("index")), fieldUsb, unescaped(a.at("wert")));
  };
  for (std::sregex_iterator it(xml.begin(), xml.end(), token), end; it != end;
       ++it) {
    const std::smatch& m = *it;
    // The groups tell the alternatives apart. Only the two end tags match without a group: </Usb>
    // is compared by its text, and </Feld> is what remains for the last branch.
    if (m[1].matched) {
      usb = std::stoi(m[1]);
    } else if (m.str(0) == "</Usb>") {
      // Back to "no Usb", so that a field after the end tag does not inherit the number of the
      // closed one.
      usb = -2;
    } else if (m[2].matched) {
      lfdNr = std::stoi(m[2]);
    } else if (m[3].matched) {
      std::map<std::string, std::string> a;
      const std::string text = m[3];
      for (std::sregex_iterator at(text.begin(), text.end(), attribute);
           at != std::sregex_iterator(); ++at) {
        a[(*at)[1]] = (*at)[2];
      }
      if (m.str(4) == "/") {
        // A Feld without a body is complete and takes the Usb that surrounds it.
        emit(a, usb);
      } else {
        open = a;
      }
    } else if (m[5].matched) {
      // The Kz supplies the Usb number. Clearing `open` afterwards keeps the following </Feld>
      // from emitting the same field a second time.
      emit(open, std::stoi(m[5]));
      open.clear();
    } else if (!open.empty()) {
      // The body ended without a Kz, so the field belongs to no Usb and gets -2.
      emit(open, -2);
      open.clear();
    }
  }
  return fields;
}

// Checks two things for each input format: writing as NDS keeps every field instance, and reading
// that NDS and writing it again gives the same bytes. The first comparison needs fieldInstances,
// since an EDS input and its NDS output differ in structure.
TEST(KavoTool, DeclarationExamplesRoundTripThroughTheHost) {
  const std::string examples = KAVO_EXAMPLES;
  const struct {
    std::string file;
    bool nds;
  } cases[] = {{examples + "/anlage34a_2018_eds.xml", false},
               {examples + "/anlage34a_2018_nds.xml", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string input = readFile(c.file);
    std::vector<std::string> args = {"write-nds"};
    if (c.nds) args.push_back("--nds");
    args.push_back(c.file);
    const ProgramRun first = runKavo(args);
    ASSERT_EQ(first.status, 0) << c.file << ": " << first.err;
    EXPECT_EQ(resultCode(first), 0);
    const std::multiset<FieldInstance> written = fieldInstances(first.out);
    // Guards the comparison below: two empty sets would be equal as well, for instance if the
    // pattern no longer matched the format.
    EXPECT_GT(written.size(), 20u) << c.file;
    EXPECT_EQ(written, fieldInstances(input)) << c.file;

    const std::string nds = scratchDir() + "/kavo-round-trip.xml";
    std::ofstream(nds, std::ios::binary) << first.out;
    const ProgramRun second = runKavo({"write-nds", "--nds", nds});
    ASSERT_EQ(second.status, 0) << second.err;
    // Compared as text, which is stricter than the set of fields: order, spacing and header have
    // to be stable too.
    EXPECT_EQ(second.out, first.out) << c.file;
  }
}

// An XML parser turns a raw carriage return into a line feed, and a raw pair of both into a single
// line feed. The character therefore survives only if the writer puts it out as "&#13;".
TEST(KavoTool, CarriageReturnInTheVorsatzSurvivesWriteAndRead) {
  std::string eds =
      readFile(std::string(KAVO_EXAMPLES) + "/anlage34a_2018_eds.xml");
  const std::string name =
      "<AbsName>Jürgen Müller &amp; Grete Müller-Lüdenscheidt</AbsName>";
  const std::size_t at = eds.find(name);
  // An ASSERT, because replace() with npos as position would throw. It fails when the example file
  // no longer holds this exact element.
  ASSERT_NE(at, std::string::npos);
  eds.replace(at, name.size(), "<AbsName>A&#13;B&#13;&#10;C</AbsName>");
  const std::string input = scratchDir() + "/kavo-cr.xml";
  std::ofstream(input, std::ios::binary) << eds;
  const ProgramRun first = runKavo({"write-nds", input});
  ASSERT_EQ(first.status, 0) << first.err;
  // Both carriage returns are written as references, the line feed as a raw character, which a
  // parser leaves unchanged in element content.
  EXPECT_NE(first.out.find("<AbsName>A&#13;B&#13;\nC</AbsName>"),
            std::string::npos)
      << first.out;

  const std::string nds = scratchDir() + "/kavo-cr-nds.xml";
  std::ofstream(nds, std::ios::binary) << first.out;
  const ProgramRun second = runKavo({"write-nds", "--nds", nds});
  ASSERT_EQ(second.status, 0) << second.err;
  // The second pass reads what the first one wrote. Equal texts show that the carriage returns
  // came back from their references.
  EXPECT_EQ(second.out, first.out);
}

TEST(KavoTool, ReadShowsTicketAndDumpAlsoFromStandardInput) {
  const std::string file = std::string(KAVO_EXAMPLES) + "/anlage34a_2018_eds.xml";
  const ProgramRun named = runKavo({"read", file});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(resultCode(named), 0);
  // Only the start of the output is fixed here: the ticket of the first data block comes first,
  // then the dump of the list begins.
  EXPECT_EQ(named.out.rfind("data block 1: NutzdatenTicket 34a-2018-0001\n"
                            "VYTNutzdatenListe  Nutzdatenliste mit 1 "
                            "Nutzdatensaetzen:\n",
                            0),
            0u)
      << named.out;
  EXPECT_NE(named.out.find("VYTDaten  /34a_EM/Nachversteuerung/2910182 (1, 3), "
                           "Usb: 1, Index Lieferung: DEFAULT\n"),
            std::string::npos);
  // The empty second argument keeps the normal capture of standard output; the file is now fed
  // through standard input for "-". The output must not depend on the way in.
  const ProgramRun piped = runKavo({"read", "-"}, "", file);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, named.out);
}

// No --plugin is given. The fake plug-in reports product version 1, 2, 3, 4, so the other numbers
// here show that the library beside the program was loaded.
TEST(KavoTool, DefaultPluginIsTheOneBesideTheProgram) {
  const ProgramRun run = runKavo({"info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("product version: 38, 3, 8, 0\n"), std::string::npos);
  EXPECT_NE(run.out.find("properties of 34aDueQPL_2018:\n"), std::string::npos);
  const ProgramRun schema = runKavo({"schema"});
  ASSERT_EQ(schema.status, 0) << schema.err;
  EXPECT_EQ(schema.out,
            "root schema: velkar11_eds_000002_extern.xsd\n"
            "schema version: 000002\n");
}

TEST(KavoTool, SelectListsOfTheFormAnswerNoData) {
  const struct {
    std::vector<std::string> args;
    const char* logLine;
  } cases[] = {
      {{"selectlist"}, ""},
      {{"--log-level", "2", "selectlist"},
       "[INFO] Keine Auswahllisten-Daten fuer die angegebene Datenart-Version "
       "vorhanden.\n"},
      {{"--log-level", "2", "selectlist", "2910041"},
       "[INFO] Keine Auswahllisten-Daten fuer die angegebene Datenart-Version "
       "vorhanden.\n"},
      {{"--log-level", "1", "selectlist", "4711"},
       "[DETAIL] Keine Informationen zu Feld 4711 gefunden.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runKavo(c.args);
    // Only a label for failure messages. Where no field is given, it is the word "selectlist".
    const std::string field = c.args.back();
    EXPECT_EQ(run.status, 3) << field << ": " << run.err;
    EXPECT_EQ(run.out, "") << field;
    // The first case has an empty logLine, which is found in every text, so it checks nothing
    // about the log at the default level.
    EXPECT_NE(run.err.find(c.logLine), std::string::npos) << field << ": " << run.err;
    const std::string last = "result code: 610001008\n";
    // Keeps the subtraction in the next line from wrapping around when the output is shorter than
    // the expected line.
    ASSERT_GE(run.err.size(), last.size()) << field;
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << field;
  }
  // At level 1 both detail and info lines are shown, so the missing info line shows that an
  // unknown field is answered with its own message alone, not with both.
  const ProgramRun unknown = runKavo({"--log-level", "1", "selectlist", "4711"});
  EXPECT_EQ(unknown.err.find("Keine Auswahllisten-Daten"), std::string::npos);
}

// The fake plug-in lists a select-list registration, but the service cannot be had from it. That
// is a failure of the run with status 1, in contrast to a service that answers with a result code
// and gives status 3.
TEST(KavoTool, SelectListServiceThatIsNotAvailableFailsTheRun) {
  const ProgramRun run = runKavo({"--plugin", kFake, "selectlist"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("kavo: error: the plug-in's select-list service "
                         "(fake_get_selectlist) is not available\n"),
            std::string::npos)
      << run.err;
}

// The text of a PDF as pdftotext gives it; empty when it cannot be read.
std::string pdfText(const std::string& pdf) {
  // The text file is put beside the PDF and goes away with its folder. The option -layout keeps
  // text of one printed line in one text line, which the tests on single lines depend on. An empty
  // result can also mean that pdftotext is not installed. The quotes in the command need a path
  // without a single quote.
  const std::string txt = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return "";
  return readFile(txt);
}

TEST(KavoPrint, CleanExampleToOnePdfNamedOnStandardOutput) {
  const std::string examples = KAVO_EXAMPLES;
  const std::string folder = scratchDir() + "/kavo-pdf";
  // Starts from an empty folder so that a PDF from before cannot be mistaken for a new one. The
  // folder is created here because kavo expects an existing one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const ProgramRun run = runKavo(
      {"print", "--out", folder, examples + "/anlage34a_2018_clean_eds.xml"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The name is built from the declaration: Zeitraum 2018, data type 34a and tax number
  // 2801012345678 give 201834a2801012345678.pdf. Since the whole output is compared, exactly one
  // file may be named.
  EXPECT_EQ(run.out, folder + "/201834a2801012345678.pdf\n");
  const std::string text = pdfText(folder + "/201834a2801012345678.pdf");
  for (const char* expected : {"Anlage 34a (Steuerpflichtige Person",
                               "Betriebsbezeichnung", "Bäckerei", "185.000",
                               "Seite 1 von 1", "Ende des Ausdrucks"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }

  // A declaration with findings is not printed by check --pdf: the status is that of the check,
  // and no "PDF: " line may appear.
  const ProgramRun check = runKavo(
      {"check", "--pdf", folder, examples + "/anlage34a_2018_findings_eds.xml"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err.find("PDF: "), std::string::npos);
  // print without --out is wrong use of a declaration command.
  EXPECT_EQ(runKavo({"print", examples + "/anlage34a_2018_clean_eds.xml"}).status,
            64);
  std::filesystem::remove_all(folder);
}

// The print parameters the request knows reach the PDF, and an external
// template that cannot be used leaves the embedded one to print.
TEST(KavoPrint, RequestMarksAndTemplateFallBack) {
  const std::string examples = KAVO_EXAMPLES;
  const std::string folder = scratchDir() + "/kavo-pdf-marks";
  const std::string deepTemplate = scratchDir() + "/deep-template.xml";
  {
    // A well-formed start followed by a hundred thousand nested elements that are never closed.
    // The surrounding block closes the stream, so the whole file is on disk before the runs begin.
    std::ofstream deep(deepTemplate, std::ios::binary);
    deep << "<?xml version=\"1.0\"?>";
    for (int i = 0; i < 100000; ++i) deep << "<a>";
  }
  const std::string authenticated =
      "Die Anlage 34a ist elektronisch authentifiziert";
  const std::string assured =
      "Versicherung: Hinweis nach den Datenschutzgesetzen";
  const std::string testCase = "*** Testfall ***";
  // A case lists texts that must and must not be in the PDF. The last two name a template that
  // cannot be used: on Linux /proc/self/mem can be opened, but reading from its start fails, and
  // the other file is nested too deep. For both, the closing line of the printout shows that the
  // embedded template was printed.
  const struct {
    const char* name;
    std::vector<std::string> settings;  // before the command
    std::vector<std::string> options;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"DefaultVorgangIsAuthenticated",
       {},
       {},
       {authenticated},
       {assured, testCase}},
      {"UnauthenticatedVorgang",
       {},
       {"--vorgang", "send-NoSig"},
       {assured},
       {authenticated}},
      {"TestCase",
       {},
       {"--test-case", "--test-date", "20190301"},
       {testCase, authenticated},
       {}},
      {"UnreadableTemplateFile",
       {"--set", "kavo.print.druckvorlage=/proc/self/mem"},
       {},
       {"Ende des Ausdrucks"},
       {}},
      {"TemplateNestedTooDeep",
       {"--set", "kavo.print.druckvorlage=" + deepTemplate},
       {},
       {"Ende des Ausdrucks"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case prints a PDF of the same name, so a file left by the previous case would
    // otherwise hide a print that wrote nothing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> args = c.settings;
    args.push_back("print");
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(),
                {"--out", folder, examples + "/anlage34a_2018_clean_eds.xml"});
    const ProgramRun run = runKavo(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = pdfText(folder + "/201834a2801012345678.pdf");
    // An empty text would satisfy every check for absent texts, so the case stops here if there is
    // no PDF or it cannot be read.
    ASSERT_FALSE(text.empty()) << run.err;
    for (const std::string& expected : c.present) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    for (const std::string& unexpected : c.absent) {
      EXPECT_EQ(text.find(unexpected), std::string::npos) << unexpected;
    }
  }
  std::filesystem::remove_all(folder);
}

// The clean example with every (from, to) replaced once, written to a file
// of the test's temporary folder.
std::string variantOfCleanExample(
    const std::string& name,
    const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string text =
      readFile(std::string(KAVO_EXAMPLES) + "/anlage34a_2018_clean_eds.xml");
  // The changes are applied in order, each to the result of the one before, and each replaces only
  // the first match. A later `from` can therefore also match text that an earlier change put in.
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    // Reports a change that no longer fits the example file. The variant is still written without
    // it, so the caller's own checks run on as well.
    EXPECT_NE(at, std::string::npos) << name << ": " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  // The name becomes part of the file name, so it must be fit for one, and a repeated name
  // overwrites the earlier variant.
  const std::string path = scratchDir() + "/check-" + name + ".xml";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Line 17 of both persons prints the display text of its enumeration.
TEST(KavoPrint, EnumerationOfLine17PrintsItsText) {
  const std::string declaration = variantOfCleanExample(
      "line17",
      {{"<Feld nr=\"2910131\" index=\"1\" lfdNr=\"1\" wert=\"190000\"/>",
        "<Feld nr=\"2910131\" index=\"1\" lfdNr=\"1\" wert=\"190000\"/>"
        "<Feld nr=\"2910171\" index=\"1\" lfdNr=\"1\" wert=\"1\"/>"
        "<Feld nr=\"2910172\" index=\"1\" lfdNr=\"1\" wert=\"15.03.2018\"/>"
        "<Feld nr=\"2910182\" index=\"1\" lfdNr=\"1\" wert=\"Anna Schäfer\"/>"
        "<Feld nr=\"2910192\" index=\"1\" lfdNr=\"1\" wert=\"57549285017\"/>"
        "</Usb><Usb nr=\"1\">"
        "<Feld nr=\"2920001\" index=\"1\" lfdNr=\"1\" wert=\"Müller\"/>"
        "<Feld nr=\"2920002\" index=\"1\" lfdNr=\"1\" wert=\"Grete\"/>"
        "<Feld nr=\"2920041\" index=\"1\" lfdNr=\"1\" wert=\"3\"/>"
        "<Feld nr=\"2920051\" index=\"1\" lfdNr=\"1\" wert=\"Praxis\"/>"
        "<Feld nr=\"2920061\" index=\"1\" lfdNr=\"1\" wert=\"96000\"/>"
        "<Feld nr=\"2920171\" index=\"1\" lfdNr=\"1\" wert=\"2\"/>"
        "<Feld nr=\"2920172\" index=\"1\" lfdNr=\"1\" wert=\"01.07.2018\"/>"}});
  const std::string folder = scratchDir() + "/kavo-pdf-line17";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const ProgramRun run = runKavo({"print", "--out", folder, declaration});
  EXPECT_EQ(run.status, 0) << run.err;
  // This log text must not appear, so the added fields are printed without a complaint about their
  // field information.
  EXPECT_EQ(run.err.find("Meta-Informationen zum Feld"), std::string::npos)
      << run.err;
  const std::string text = pdfText(folder + "/201834a2801012345678.pdf");
  // The template's texts name "§ 6 Absatz 3 EStG" in line 18 too: the
  // value is looked for in line 17 itself.
  const std::size_t line17 = text.find("17 Der gesamte Betrieb");
  ASSERT_NE(line17, std::string::npos) << text;
  EXPECT_NE(text.substr(line17, text.find('\n', line17) - line17)
                .find("§ 6 Absatz 3 EStG"),
            std::string::npos);
  EXPECT_NE(text.find("§ 24 UmwStG"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// The longest amount of a field stays whole in its cells, and a double name
// wraps after its hyphen, not inside a word.
TEST(KavoPrint, LongAmountsAndDoubleNamesFitTheirCells) {
  const std::string declaration = variantOfCleanExample(
      "fitting", {{"wert=\"Müller\"", "wert=\"Weißgerber-Straßmann\""},
                  {"wert=\"185000\"", "wert=\"-999999999999\""}});
  const std::string folder = scratchDir() + "/kavo-pdf-fitting";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const ProgramRun run = runKavo({"print", "--out", folder, declaration});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string text = pdfText(folder + "/201834a2801012345678.pdf");
  // The value -999999999999 is printed with a dot between groups of three digits. The newline
  // directly after it shows that no digit was moved to another line.
  EXPECT_NE(text.find(" 20 -999.999.999.999\n"), std::string::npos) << text;
  // The name's first line ends after the hyphen, its second holds the rest
  // of the word whole (pdftotext may set other text between the two).
  EXPECT_NE(text.find(" Weißgerber-\n"), std::string::npos) << text;
  // A pattern instead of a plain search, because the indentation of the second line depends on how
  // pdftotext places it.
  EXPECT_TRUE(std::regex_search(text, std::regex("\n +Straßmann\n"))) << text;
  std::filesystem::remove_all(folder);
}

// The ids of the entries of a processing-result XML, in document order.
std::vector<std::string> writtenIds(const std::string& xml) {
  std::vector<std::string> ids;
  // Errors and hints use different element names, and the inner group is not captured, so the id
  // is group 1 for both. The pattern has to be a named object: the iterator keeps a pointer to it
  // while it runs.
  const std::regex id("<Fachliche(?:Fehler|Hinweis)Id>([^<]*)<");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), id);
       it != std::sregex_iterator(); ++it) {
    ids.push_back((*it)[1]);
  }
  return ids;
}

// Returns everything from the last marker to the end. Comparing that with "result code: N" and a
// newline also fails when anything was logged afterwards. The exit status is left to the caller,
// unlike in resultCode.
std::string resultCodeLine(const std::string& err) {
  const std::size_t at = err.rfind("result code: ");
  return at == std::string::npos ? "" : err.substr(at);
}

TEST(KavoCheck, ExamplesGiveTheirResults) {
  const std::string examples = KAVO_EXAMPLES;
  const struct {
    std::string declaration;
    std::string expected;  // empty: no result XML
    int status;
    std::string code;
  } cases[] = {
      {"anlage34a_2018_clean_eds.xml", "anlage34a_2018_clean_result.xml", 0,
       "0"},
      {"anlage34a_2018_findings_eds.xml", "anlage34a_2018_findings_result.xml",
       1, "610001002"},
      {"anlage34a_2018_unreadable_eds.xml", "", 3, "610301006"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declaration);
    const ProgramRun run = runKavo({"check", examples + "/" + c.declaration});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(resultCodeLine(run.err), "result code: " + c.code + "\n");
    // A declaration that cannot be read gives no result XML, so there is no expected file to
    // compare with.
    if (c.expected.empty()) {
      EXPECT_EQ(run.out, "");
      continue;
    }
    // The TeleNummer is drawn at random; the expected text shows question marks.
    const std::string out = std::regex_replace(
        run.out, std::regex("<Telenummer>[1-9A-Z]{3}</Telenummer>"),
        "<Telenummer>?\?\?</Telenummer>");
    EXPECT_EQ(out, readFile(examples + "/" + c.expected));
  }
}

TEST(KavoCheck, EveryReachableResultCodeThroughTheHost) {
  using Changes = std::vector<std::pair<std::string, std::string>>;
  // These three strings have to match the clean example character by character, because many cases
  // below use them as the text to replace.
  const std::string noBescheid = "<Rueckuebermittlung bescheid=\"nein\"/>";
  const std::string copyright = "<Copyright>Beispiel-Steuer 2.1 (c) 2019</Copyright>";
  const std::string empfaenger = "<Empfaenger id=\"F\">2801</Empfaenger>";
  const std::string producers = scratchDir() + "/check-producers.txt";
  // Two producers in the key=property form, used only by the case that passes --producers with
  // this file.
  std::ofstream(producers) << "P1=4\nP2=4\n";
  // Each case changes the clean example, adds check options and names the result code and the
  // entry ids in document order. No changes means the clean example itself. Codes other than 0 and
  // 610001002 stand for a processing that gave no result XML, so their id lists are empty.
  const struct {
    std::string name;
    Changes changes;
    std::vector<std::string> flags;
    std::string code;
    std::vector<std::string> ids;
  } cases[] = {
      {"clean", {}, {}, "0", {}},
      {"empty-version",
       {{"Jahressteuererklaerung version=\"2\"", "Jahressteuererklaerung version=\"\""}},
       {}, "610001002", {"10421", "10432"}},
      {"other-version",
       {{"Jahressteuererklaerung version=\"2\"", "Jahressteuererklaerung version=\"3\""}},
       {}, "610001002", {"10432"}},
      {"empty-copyright", {{copyright, "<Copyright> </Copyright>"}}, {},
       "610001002", {"6"}},
      {"long-copyright",
       {{copyright, "<Copyright>" + std::string(51, 'c') + "</Copyright>"}},
       {}, "610001002", {"10411"}},
      {"copyright-outside-repertoire",
       {{copyright, "<Copyright>Beispiel \xC2\xA9 2019</Copyright>"}}, {},
       "610001002", {"ZeichenNichtImZeichensatz"}},
      {"long-art",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"nein\"><ArtRueckuebermittlung>"
                       "INTERNETXXX</ArtRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001002", {"10412", "10150"}},
      {"empty-bescheid",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"\"/>"}}, {}, "610001002",
       {"10151", "10152"}},
      {"art-without-bescheid",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"nein\"><ArtRueckuebermittlung>"
                       "INTERNET</ArtRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001002", {"10150"}},
      {"pk-of-producer-200",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"nein\"><ArtRueckuebermittlung>"
                       "PK</ArtRueckuebermittlung></Rueckuebermittlung>"}},
       {"--producer-key", "200"}, "0", {}},
      {"key-too-long",
       {{noBescheid,
         "<Rueckuebermittlung bescheid=\"nein\"><SchluesselRueckuebermittlung>" +
             std::string(2998, 'k') +
             "</SchluesselRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001002", {"10413", "10155"}},
      {"key-with-bescheid-nein",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"nein\"><SchluesselRueckuebermittlung>"
                       "abc</SchluesselRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001002", {"10155"}},
      {"address-with-bescheid-nein",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"nein\"><AdresseRueckuebermittlung>"
                       "a@b.example</AdresseRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001002", {"10158"}},
      {"long-address",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"nein\"><AdresseRueckuebermittlung>" +
                           std::string(291, 'a') +
                           "</AdresseRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001002", {"10414", "10158"}},
      {"no-key-for-send-nosig",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"ja\"><ArtRueckuebermittlung>"
                       "INTERNET</ArtRueckuebermittlung></Rueckuebermittlung>"}},
       {"--vorgang", "send-NoSig"}, "610001002", {"10153", "102100000"}},
      {"key-not-base64",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"\"><SchluesselRueckuebermittlung>"
                       "%%%%%%%%</SchluesselRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001048", {}},
      {"key-not-a-public-key",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"\"><SchluesselRueckuebermittlung>"
                       "QUJDREVGR0g=</SchluesselRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001048", {}},
      {"unknown-producer",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"\"><SchluesselRueckuebermittlung>"
                       "P1</SchluesselRueckuebermittlung></Rueckuebermittlung>"}},
       {}, "610001048", {}},
      {"known-producer",
       {{noBescheid, "<Rueckuebermittlung bescheid=\"ja\"><ArtRueckuebermittlung>"
                       "INTERNET</ArtRueckuebermittlung><SchluesselRueckuebermittlung>"
                       "P1</SchluesselRueckuebermittlung></Rueckuebermittlung>"}},
       {"--producers", producers, "--producer-key", "P2"}, "610001002",
       {"102100000"}},
      // Every field of the Untersachbereich, then the rule that misses them.
      {"usb-not-a-number", {{"<Usb nr=\"1\">", "<Usb nr=\"x\">"}}, {},
       "610001002",
       {"keinUsbAngegeben", "keinUsbAngegeben", "keinUsbAngegeben",
        "keinUsbAngegeben", "keinUsbAngegeben", "keinUsbAngegeben",
        "keinUsbAngegeben", "2900005"}},
      {"no-empfaenger", {{empfaenger, "<Empfaenger id=\"F\"> </Empfaenger>"}}, {},
       "610001002", {"10422"}},
      // The Empfaenger, stored as the tax-office field, fails its formal check.
      {"empfaenger-kind-l", {{empfaenger, "<Empfaenger id=\"L\">BY</Empfaenger>"}},
       {}, "610001002", {"10422", "ungueltigeBundesfinanzamtsnummer"}},
      {"steuernummer-of-another-office",
       {{"<StNr>2801012345678</StNr>", "<StNr>9198012345678</StNr>"}}, {},
       "610001002", {"10010", "ungueltigeSteuernummer"}},
      {"empfaenger-kind-x", {{empfaenger, "<Empfaenger id=\"X\">2801</Empfaenger>"}},
       {}, "610001869", {}},
      {"empfaenger-no-office",
       {{empfaenger, "<Empfaenger id=\"F\">28A1</Empfaenger>"},
        {"<StNr>2801012345678</StNr>", "<StNr>28A1012345678</StNr>"}},
       {}, "610001038", {}},
      {"inserted-field",
       {{"<Feld nr=\"2910001\"", "<Feld nr=\"0100070\" index=\"1\" lfdNr=\"1\" "
                                "wert=\"X\"/><Feld nr=\"2910001\""}},
       {}, "610301106", {}},
      {"rule-finding", {{"<Feld nr=\"2910041\" index=\"1\" lfdNr=\"1\" wert=\"2\"/>", ""}},
       {}, "610001002", {"2900030"}},
      {"errors-not-wanted",
       {{"<Feld nr=\"2910041\" index=\"1\" lfdNr=\"1\" wert=\"2\"/>", ""}},
       {"--no-errors"}, "610001002", {}},
      {"no-error-entries",
       {{"<Feld nr=\"2910041\" index=\"1\" lfdNr=\"1\" wert=\"2\"/>", ""}},
       {"--max-errors", "0"}, "610001002", {}},
      {"test-date-of-real-case", {}, {"--test-date", "20181231"}, "610001019", {}},
      {"unreadable-test-date", {}, {"--test-date", "2018123", "--test-case"},
       "610001861", {}},
      {"test-date-of-test-case", {}, {"--test-date", "20181231120000", "--test-case"},
       "0", {}},
      {"test-day-of-test-case", {}, {"--test-date", "20181231", "--test-case"},
       "0", {}},
      {"test-date-not-a-date", {}, {"--test-date", "2018123x", "--test-case"},
       "610001861", {}},
      // A field with an empty number is one the form does not know.
      {"empty-field-number",
       {{"<Feld nr=\"2910001\"", "<Feld nr=\"\" index=\"1\" lfdNr=\"1\" "
                                "wert=\"x\"/><Feld nr=\"2910001\""}},
       {}, "610001002", {"feldUnbekannt"}},
      {"first-page-only", {}, {"--first-page-only"}, "0", {}},
      {"due-qpl", {}, {"--datenart", "34aDueQPL"}, "0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    // The case name also names the scratch file, so a failing case leaves its input identifiable
    // while the test runs.
    args.push_back(variantOfCleanExample(c.name, c.changes));
    const ProgramRun run = runKavo(args);
    EXPECT_EQ(resultCodeLine(run.err), "result code: " + c.code + "\n")
        << run.err;
    // Compares order and repetition, too: the case with the unreadable Usb number expects the same
    // id seven times before the id of the rule. The cases with --no-errors and --max-errors 0
    // expect the code for findings together with an empty list, so the code does not depend on the
    // entries written.
    EXPECT_EQ(writtenIds(run.out), c.ids) << run.out;
    // The program writes the result XML for exactly these codes. For every other code standard
    // output has to stay empty, which the comparison below checks in both directions.
    const bool written =
        c.code == "0" || c.code == "610001002" || c.code == "610001003";
    EXPECT_EQ(run.out.empty(), !written);
  }
}

// A NUL byte ends no text early: the bytes after it are refused with it.
// A start tag with a hundred thousand attributes reads as the same
// declaration without them: the attributes are no part of the format.
TEST(KavoCheck, FieldWithManyAttributesChecksAsWithout) {
  // Left without its closing "/>", so that the further attributes can be inserted before it.
  const std::string field =
      "<Feld nr=\"2910131\" index=\"1\" lfdNr=\"1\" wert=\"190000\"";
  std::string attributes;
  for (int i = 0; i < 100000; ++i) {
    // The running number keeps the names distinct, a0 to a99999, since XML allows an attribute
    // name only once in a tag.
    attributes += " a" + std::to_string(i) + "=\"1\"";
  }
  const std::string declaration = variantOfCleanExample(
      "many-attributes", {{field + "/>", field + attributes + "/>"}});
  // The unchanged example gives the expected output. Both runs show only error lines of the log.
  const ProgramRun plain = runKavo(
      {"--log-level", "4", "check",
       std::string(KAVO_EXAMPLES) + "/anlage34a_2018_clean_eds.xml"});
  const ProgramRun many =
      runKavo({"--log-level", "4", "check", declaration});
  EXPECT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(resultCodeLine(many.err), "result code: 0\n");
  const std::regex teleNummer("<Telenummer>[1-9A-Z]{3}</Telenummer>");
  // The TeleNummer is random and differs between two runs, so it is taken out of both texts before
  // they are compared.
  EXPECT_EQ(std::regex_replace(many.out, teleNummer, ""),
            std::regex_replace(plain.out, teleNummer, ""));
}

TEST(KavoCheck, NulByteAnywhereIsRefusedNamingItsOffset) {
  // The length is given because the constructor from a plain literal would stop at the leading NUL
  // and yield an empty string. It counts 1 for the NUL, 13 for the start tag, 3 for the ampersands
  // and 12 for the end tag, 29 in all.
  const std::string nul("\0<junk attr=x>&&&</notclosed>", 29);
  const std::string file =
      variantOfCleanExample("nul-after-root", {{"</Velkar>", "</Velkar>" + nul}});
  // Taken from the bytes of the written file, so the expected offset follows the example if its
  // length changes.
  const std::size_t offset = readFile(file).find('\0');
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"check", file}, {"read", file}, {"read", "--nds", file}}) {
    // The label is the command, or --nds for the call with three words.
    SCOPED_TRACE(args.size() == 2 ? args[0] : args[1]);
    const ProgramRun run = runKavo(args);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(resultCodeLine(run.err), "result code: 610301006\n");
    EXPECT_NE(run.err.find("XML Reader: NUL-Byte an Offset " +
                           std::to_string(offset) + "\n"),
              std::string::npos)
        << run.err;
    // Although the declaration before the NUL is complete, nothing of it may be shown or
    // processed.
    EXPECT_EQ(run.out, "");
  }
}

TEST(KavoCheck, NewCaseGetsTeleNummerAndOrdnungsbegriffInErfolg) {
  // Blanks around the Empfaenger pass the recipient checks and do not reach
  // the Ordnungsbegriff.
  for (const std::string empfaenger : {"2801", " 2801 "}) {
    SCOPED_TRACE("Empfaenger '" + empfaenger + "'");
    // Makes the declaration one of a new case: the kind of its number changes from S to O and the
    // tax number is removed, so the program has to form the Ordnungsbegriff itself.
    const std::string file = variantOfCleanExample(
        "new-case",
        {{"ordNrArt=\"S\"", "ordNrArt=\"O\""},
         {"<StNr>2801012345678</StNr>", ""},
         {"<Empfaenger id=\"F\">2801</Empfaenger>",
          "<Empfaenger id=\"F\">" + empfaenger + "</Empfaenger>"}});
    const ProgramRun run = runKavo({"check", file});
    EXPECT_EQ(run.status, 0) << run.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        run.out, match,
        std::regex("<Erfolg>\\s*<Telenummer>([1-9A-Z]{3})</Telenummer>\\s*"
                   "<Ordnungsbegriff>([^<]*)</Ordnungsbegriff>\\s*</Erfolg>")))
        << run.out;
    // The Ordnungsbegriff is made of the office, the TeleNummer, "A18" and the TeleNummer again. A
    // TeleNummer of 7KQ gives 28017KQA187KQ. The office is expected without blanks in both rounds.
    EXPECT_EQ(match[2].str(), "2801" + match[1].str() + "A18" + match[1].str());
  }
  const ProgramRun bare = runKavo(
      {"check", "--no-success-details",
       variantOfCleanExample("new-case-bare",
                             {{"ordNrArt=\"S\"", "ordNrArt=\"O\""},
                              {"<StNr>2801012345678</StNr>", ""}})});
  EXPECT_EQ(bare.status, 0);
  // The element is still written, but without content, since both details were declined.
  EXPECT_NE(bare.out.find("<Erfolg/>"), std::string::npos) << bare.out;
}

// Printing that the data type's properties forbid is refused before the
// declaration is read (the file named here does not exist).
TEST(KavoPrint, RefusedWhereTheDataTypeDoesNotAllowIt) {
  const std::string folder = scratchDir();
  // The file is missing on purpose. If the program tried to read it first, the run would end with
  // status 1 instead of 64, so the status shows the order of the steps.
  const std::string missing = scratchDir() + "/no-such-declaration.xml";
  // A template given inline as the value of the setting. It shows that naming an external template
  // does not lift the ban on printing for the data type.
  const std::string external =
      "kavo.print.druckvorlage=<?xml version=\"1.0\"?><kavoprint/>";
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* property;
  } cases[] = {
      {"PrintOfADataTypeWithoutPrinting",
       {"--set", external, "print", "--datenart", "34aDueQPL", "--out", folder,
        missing},
       "allowPrinting"},
      {"CheckPdfOfADataTypeWithoutPrinting",
       {"check", "--datenart", "34aDueQPL", "--pdf", folder, missing},
       "allowPrinting"},
      {"FirstPageOnlyPrint",
       {"print", "--first-page-only", "--out", folder, missing},
       "allowFirstPagePrinting"},
      {"FirstPageOnlyCheckPdf",
       {"check", "--datenart", "34aDueQPL", "--first-page-only", "--pdf",
        folder, missing},
       "allowPrinting"},
      {"FirstPageOnlyCheckPdfOf34a",
       {"check", "--first-page-only", "--pdf", folder, missing},
       "allowFirstPagePrinting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runKavo(c.args);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("kavo: error: ", 0), 0u) << run.err;
    // The message names the property that forbids the print. For 34aDueQPL with --first-page-only
    // both properties matter, and allowPrinting is the one reported.
    EXPECT_NE(run.err.find(std::string("(") + c.property + " is"),
              std::string::npos)
        << run.err;
  }
  // Without a print the first-page-only check runs.
  const ProgramRun check =
      runKavo({"check", "--first-page-only",
               std::string(KAVO_EXAMPLES) + "/anlage34a_2018_clean_eds.xml"});
  EXPECT_EQ(check.status, 0) << check.err;
}

TEST(KavoCheck, UsageErrorsAndHelp) {
  const std::string clean =
      std::string(KAVO_EXAMPLES) + "/anlage34a_2018_clean_eds.xml";
  // Covers the number of files, a value that is not allowed, a negative count, a missing value and
  // an unknown option. All are found before the declaration is processed, so no output appears.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"check"},
           {"check", clean, clean},
           {"check", "--datenart", "34b", clean},
           {"check", "--max-errors", "-1", clean},
           {"check", "--max-hints"},
           {"check", "--bogus", clean}}) {
    SCOPED_TRACE(args.size() > 1 ? args[1] : args[0]);
    const ProgramRun run = runKavo(args);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
  }
  const ProgramRun help = runKavo({"check", "--help"});
  EXPECT_EQ(help.status, 0);
  // Every option that parseCheckOption knows has to be in the help, together with --nds and the
  // global --set. A new check option belongs in this list.
  for (const char* flag :
       {"--datenart", "--vorgang", "--producer-key", "--no-errors", "--hints",
        "--no-success-details", "--first-page-only", "--test-case",
        "--test-date", "--max-errors", "--max-hints", "--nds", "--set"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
}

TEST(KavoCheck, ReadsStandardInputAndNds) {
  const std::string examples = KAVO_EXAMPLES;
  const ProgramRun piped =
      runKavo({"check", "-"}, "", examples + "/anlage34a_2018_findings_eds.xml");
  EXPECT_EQ(piped.status, 1);
  // Exactly one finding is expected, the same rule id that the table above gets by removing field
  // 2910041.
  EXPECT_EQ(writtenIds(piped.out), std::vector<std::string>{"2900030"});
  // An empty file is an empty text for the reader.
  const std::string empty = scratchDir() + "/check-empty.xml";
  // Opening and closing the stream creates a file of length zero. Its result is the code that
  // other unreadable declarations give, with status 3.
  std::ofstream(empty).close();
  const ProgramRun nothing = runKavo({"check", empty});
  EXPECT_EQ(nothing.status, 3);
  EXPECT_EQ(resultCodeLine(nothing.err), "result code: 610301006\n");
  const ProgramRun nds =
      runKavo({"check", "--nds", examples + "/anlage34a_2018_nds.xml"});
  // The NDS example has findings, so 1 is the expected status here; a failed read would give 3.
  EXPECT_EQ(nds.status, 1) << nds.err;
}

}  // namespace

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the kavo program with `args`, capturing both output streams; with
// `stdoutTarget`, standard output goes to that file instead.
ProgramRun runKavo(const std::vector<std::string>& args,
                   const std::string& stdoutTarget = "") {
  const std::string outPath = ::testing::TempDir() + "/kavo-out.txt";
  const std::string errPath = ::testing::TempDir() + "/kavo-err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, 1, stdoutTarget.empty() ? outPath.c_str() : stdoutTarget.c_str(),
      O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = {KAVO_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ProgramRun run;
  if (posix_spawn(&pid, KAVO_BINARY, &actions, nullptr, argv.data(), environ) ==
      0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

const std::string kFake = KAVO_FAKE_PLUGIN;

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
  const std::string file = ::testing::TempDir() + "/kavo-settings.txt";
  std::ofstream(file) << "# test\nfake.receiver = F\n";
  ProgramRun run = runKavo({"--plugin", kFake, "--settings", file, "info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("  validReceiver = F\n"), std::string::npos);
  run = runKavo({"--set", "fake.receiver=L", "--plugin", kFake, "--settings",
                 file, "info"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("  validReceiver = L\n"), std::string::npos)
      << "a flag wins over the file";
}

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
  EXPECT_EQ(run.out.rfind("<?xml version=\"1.0\"", 0), 0u);
  EXPECT_NE(run.out.find("<xs:element name=\"Fake\""), std::string::npos);
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(KavoTool, HelpOnEveryCommand) {
  const struct {
    std::vector<std::string> args;
    const char* start;
  } cases[] = {
      {{"--help"}, "Usage: kavo [OPTIONS] COMMAND"},
      {{"info", "--help"}, "Usage: kavo [OPTIONS] info"},
      {{"schema", "--help"}, "Usage: kavo [OPTIONS] schema [NAME]"},
      {{"--plugin", "/nonexistent.so", "schema", "x", "--help"},
       "Usage: kavo [OPTIONS] schema [NAME]"},
      {{"read", "--help"}, "Usage: kavo [OPTIONS] read [--nds] FILE"},
      {{"write-nds", "--nds", "--help"},
       "Usage: kavo [OPTIONS] write-nds [--nds] FILE"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runKavo(c.args);
    EXPECT_EQ(run.status, 0) << c.start;
    EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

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
    EXPECT_EQ(lineCount(run.err), 1) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos)
        << c.name << ": " << run.err;
    EXPECT_EQ(run.err.rfind("kavo: ", 0), 0u) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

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
  const std::string marker = "result code: ";
  const std::size_t at = run.err.rfind(marker);
  EXPECT_NE(at, std::string::npos) << run.err;
  EXPECT_EQ(run.err.back(), '\n');
  if (at == std::string::npos) return -1;
  EXPECT_EQ(run.err.find('\n', at), run.err.size() - 1) << "not the last line";
  const int code = std::stoi(run.err.substr(at + marker.size()));
  EXPECT_EQ(run.status, code == 0 ? 0 : 3) << run.err;
  return code;
}

TEST(KavoTool, ReadReportsTheResultCodeOfTheService) {
  const std::string notXml = ::testing::TempDir() + "/kavo-not-xml.txt";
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

}  // namespace

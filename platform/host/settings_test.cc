#include "platform/host/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/host/assignment_file.h"

namespace kavo::host {
namespace {

std::string testData(const std::string& name) {
  return std::string(std::getenv("KAVO_TEST_DATA")) + "/" + name;
}

TEST(KeyValueSettings, FileLinesAreTrimmedAndLaterValuesWin) {
  KeyValueSettings settings;
  settings.loadFile(testData("settings.txt"));
  std::string text = "untouched";
  EXPECT_EQ(settings.getTextSetting("name with blanks", text), 0);
  EXPECT_EQ(text, "value with blanks");
  EXPECT_EQ(settings.getTextSetting("empty", text), 0);
  EXPECT_EQ(text, "");
  int32_t limit = 0;
  EXPECT_EQ(settings.getIntSetting("limit", limit), 0);
  EXPECT_EQ(limit, 30);
  settings.addFlag("limit=7");
  EXPECT_EQ(settings.getIntSetting("limit", limit), 0);
  EXPECT_EQ(limit, 7);
}

TEST(KeyValueSettings, NamesAreExactAndMissingLeavesValue) {
  KeyValueSettings settings;
  settings.set("Name", "x");
  std::string text = "untouched";
  EXPECT_EQ(settings.getTextSetting("name", text), KeyValueSettings::kMissing);
  EXPECT_EQ(settings.getTextSetting("Name ", text), KeyValueSettings::kMissing);
  EXPECT_EQ(text, "untouched");
}

TEST(KeyValueSettings, BadFileKeepsNothing) {
  KeyValueSettings settings;
  EXPECT_THAT([&] { settings.loadFile(testData("bad_settings.txt")); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::HasSubstr("line 2")));
  std::string text;
  EXPECT_EQ(settings.getTextSetting("good", text), KeyValueSettings::kMissing);
  EXPECT_THAT([&] { settings.loadFile(testData("no-such-file")); },
              ::testing::Throws<std::runtime_error>());
}

// Byte-level file cases: line ends, a last line without '\n', bytes that are
// no text, a line at and beyond the length limit, and a folder.
TEST(KeyValueSettings, FileBytesAndLimits) {
  const std::string longValue(kMaxLineBytes - 2, 'v');
  const struct {
    const char* name;
    std::string content;
    std::string value;  // of setting "a"; empty: loading must fail
    const char* problem;
  } cases[] = {
      {"crlf and no final newline", "b=1\r\na=2", "2", ""},
      {"byte order mark at the start", "\xEF\xBB\xBF" "a=2\n", "2", ""},
      {"nul and invalid utf-8 kept", std::string("a=x\0y\xff\n", 7),
       std::string("x\0y\xff", 4), ""},
      {"longest line", "a=" + longValue + "\n", longValue, ""},
      {"line too long", "b=1\na=" + longValue + "v\n", "",
       "line 2: longer than 1048576 bytes"},
  };
  const std::string path = ::testing::TempDir() + "/settings-bytes.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path, std::ios::binary) << c.content;
    KeyValueSettings settings;
    std::string text;
    if (c.value.empty()) {
      EXPECT_THAT([&] { settings.loadFile(path); },
                  ::testing::ThrowsMessage<std::runtime_error>(
                      ::testing::HasSubstr(c.problem)));
      EXPECT_EQ(settings.getTextSetting("b", text), KeyValueSettings::kMissing);
      continue;
    }
    settings.loadFile(path);
    EXPECT_EQ(settings.getTextSetting("a", text), 0);
    EXPECT_EQ(text, c.value);
  }
  KeyValueSettings settings;
  EXPECT_THAT([&] { settings.loadFile(::testing::TempDir()); },
              ::testing::Throws<std::runtime_error>());
}

TEST(KeyValueSettings, FlagsNeedAName) {
  KeyValueSettings settings;
  EXPECT_THAT([&] { settings.addFlag("novalue"); },
              ::testing::Throws<std::invalid_argument>());
  EXPECT_THAT([&] { settings.addFlag("=value"); },
              ::testing::Throws<std::invalid_argument>());
  settings.addFlag("a=b=c");
  std::string text;
  EXPECT_EQ(settings.getTextSetting("a", text), 0);
  EXPECT_EQ(text, "b=c");
}

struct IntCase {
  const char* text;
  int32_t result;
  int32_t value;
};

TEST(KeyValueSettings, IntSettings) {
  const IntCase cases[] = {
      {"42", 0, 42},         {"+42", 0, 42},
      {"-7", 0, -7},         {"2147483647", 0, 2147483647},
      {"2147483648", 2, -1}, {"", 2, -1},
      {"12a", 2, -1},        {" 1", 2, -1},
      {"+-1", 2, -1},        {"0x10", 2, -1},
  };
  for (const IntCase& c : cases) {
    KeyValueSettings settings;
    settings.set("n", c.text);
    int32_t value = -1;
    EXPECT_EQ(settings.getIntSetting("n", value), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(KeyValueSettings, BoolSettings) {
  const struct {
    const char* text;
    int32_t result;
    bool value;
  } cases[] = {{"true", 0, true}, {"1", 0, true},    {"false", 0, false},
               {"0", 0, false},   {"TRUE", 2, true}, {"yes", 2, true},
               {"", 2, true}};
  for (const auto& c : cases) {
    KeyValueSettings settings;
    settings.set("b", c.text);
    bool value = true;
    EXPECT_EQ(settings.getBoolSetting("b", value), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace kavo::host

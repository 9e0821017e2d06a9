#include "util/file_path.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "util/kavo_exception.h"

namespace kavo::util {
namespace {

using kavo::exception::KavoException;
using ::testing::AllOf;
using ::testing::Property;
using ::testing::StartsWith;
using ::testing::Throws;

struct SplitCase {
  const char* name;
  const char* path;
  const char* directory;
  const char* stem;
  const char* extension;
  const char* parent;
};

class FilePathSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(FilePathSplitTest, SplitsAndFindsParent) {
  const SplitCase& c = GetParam();
  const FilePath path(c.path);
  std::string directory = "x", stem = "x", extension = "x";
  path.split(directory, stem, extension);
  EXPECT_EQ(directory, c.directory);
  EXPECT_EQ(stem, c.stem);
  EXPECT_EQ(extension, c.extension);
  EXPECT_EQ(path.stem(), c.stem);
  EXPECT_EQ(path.extension(), c.extension);
  EXPECT_EQ(path.fileName(), (std::string(c.stem) + c.extension).c_str());
  EXPECT_EQ(path.parent().str(), c.parent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilePathSplitTest,
    testing::Values(
        SplitCase{"Nested", "/dir/file.txt", "/dir", "file", ".txt", "/dir"},
        SplitCase{"BelowRoot", "/file.txt", "/", "file", ".txt", "/"},
        SplitCase{"Root", "/", "/", "", "", "/"},
        SplitCase{"DoubleExtension", "a.tar.gz", "", "a.tar", ".gz", ""},
        SplitCase{"DotFile", ".profile", "", "", ".profile", ""},
        SplitCase{"TrailingSeparator", "dir/", "dir", ".", "", "dir"},
        SplitCase{"AbsoluteTrailingSeparator", "/dir/sub/", "/dir/sub", ".", "",
                  "/dir/sub"},
        SplitCase{"DotDot", "a/..", "a", "..", "", "a"},
        SplitCase{"BackslashIsPartOfTheName", "a\\b.c", "", "a\\b", ".c", ""},
        SplitCase{"Empty", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilePathTest, TextIsKeptAsGiven) {
  FilePath path("a/b/c");
  EXPECT_EQ(path, "a/b/c");
  path.append("\\d");
  EXPECT_EQ(path.str(), "a/b/c\\d");
  EXPECT_EQ(FilePath(static_cast<const char*>(nullptr)), "");
  FilePath copy;
  EXPECT_EQ(&copy.assign(path), &copy);
  EXPECT_EQ(copy, path);
  EXPECT_NE(copy, "a/b/c");
  std::ostringstream out;
  out << path;
  EXPECT_EQ(out.str(), path.str());
}

TEST(FilePathTest, AppendComponentAddsOneSeparator) {
  const struct {
    const char* left;
    const char* right;
    const char* joined;
  } cases[] = {{"dir", "file", "dir/file"},  {"dir/", "file", "dir/file"},
               {"dir", "/file", "dir/file"}, {"", "file", "file"},
               {"dir", "", "dir"},           {"dir/", "/file", "dir//file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " + " + c.right);
    EXPECT_EQ((FilePath(c.left) / c.right).str(), c.joined);
    EXPECT_EQ((FilePath(c.left) / FilePath(c.right)).str(), c.joined);
    EXPECT_EQ((FilePath(c.left) / std::string(c.right)).str(), c.joined);
  }
  EXPECT_EQ((FilePath("a") + "b" + 'c').str(), "abc");
}

TEST(FilePathTest, SafeFileNamePartKeepsOnlyNameCharacters) {
  EXPECT_EQ(safeFileNamePart("Erkl-T1_2018.v2"), "Erkl-T1_2018.v2");
  EXPECT_EQ(safeFileNamePart("../../etc/passwd"), ".._.._etc_passwd");
  EXPECT_EQ(safeFileNamePart("a\\b c:d"), "a_b_c_d");
  // Each byte of a multi-byte character becomes one "_".
  EXPECT_EQ(safeFileNamePart("B\xC3\xA4" "cker"), "B__cker");
  EXPECT_EQ(safeFileNamePart(".."), "..");
}

TEST(FilePathTest, ReplaceExtension) {
  const struct {
    const char* path;
    const char* extension;
    const char* result;
  } cases[] = {{"a/b.txt", "pdf", "a/b.pdf"}, {"a/b.txt", ".pdf", "a/b.pdf"},
               {"a/b", "pdf", "a/b.pdf"},     {"a.d/b", ".pdf", "a.d/b.pdf"},
               {"a/b.txt", "", "a/b"},        {"a/..", "x", "a/...x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FilePath path(c.path);
    EXPECT_EQ(path.replaceExtension(c.extension).str(), c.result);
  }
}

TEST(FilePathTest, KindsAndAbsoluteness) {
  EXPECT_EQ(FilePath(7).str(), "");
  EXPECT_EQ(FilePath(FilePath::kCurrentDirectory),
            FilePath::currentDirectory());
  const FilePath temp(FilePath::kTempDirectory);
  ASSERT_FALSE(temp.str().empty());
  EXPECT_EQ(temp.str().back(), '/');
  EXPECT_TRUE(FilePath("/x").isAbsolute());
  EXPECT_FALSE(FilePath("x/y").isAbsolute());
  EXPECT_FALSE(FilePath("").isAbsolute());
}

class FileStatusTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kavo_file_path_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::system(("rm -rf '" + root_.str() + "'").c_str());
  }
  FilePath root_;
};

TEST_F(FileStatusTest, ReportsFilesDirectoriesAndNothing) {
  const FilePath file = root_ / "f.txt";
  std::ofstream(file.str()) << "x";
  EXPECT_EQ(FilePath::getFileStatus(root_), FilePath::kStatusDirectory);
  EXPECT_EQ(FilePath::getFileStatus(file), FilePath::kStatusFile);
  EXPECT_EQ(FilePath::getFileStatus(root_ / "missing"), FilePath::kStatusNone);
  EXPECT_EQ(FilePath::getFileStatus(file / "below"), FilePath::kStatusNone);
  EXPECT_EQ(FilePath::getFileStatus(FilePath("")), FilePath::kStatusNone);
  EXPECT_TRUE(FilePath::exists(file));
  EXPECT_FALSE(FilePath::exists(root_ / "missing"));
}

TEST_F(FileStatusTest, LongPathIsReached) {
  FilePath path = root_;
  while (path.str().size() < 300) {
    path = path / std::string(50, 'd');
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  }
  const FilePath file = path / "f";
  std::ofstream(file.str()) << "x";
  ASSERT_GT(file.str().size(), 300u);
  EXPECT_EQ(FilePath::getFileStatus(file), FilePath::kStatusFile);
}

TEST_F(FileStatusTest, PathBeyondTheSystemLimitIsFollowed) {
  // Built relative to each directory, since no single call takes the path.
  const std::string component(200, 'd');
  int directory = open(root_.c_str(), O_PATH | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  FilePath path = root_;
  while (path.str().size() <= PATH_MAX) {
    ASSERT_EQ(mkdirat(directory, component.c_str(), 0700), 0);
    const int next = openat(directory, component.c_str(), O_PATH | O_DIRECTORY);
    close(directory);
    ASSERT_GE(next, 0);
    directory = next;
    path = path / component;
  }
  const int file = openat(directory, "f", O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(file, 0);
  close(file);
  close(directory);

  EXPECT_EQ(FilePath::getFileStatus(path / "f"), FilePath::kStatusFile);
  EXPECT_EQ(FilePath::getFileStatus(path), FilePath::kStatusDirectory);
  EXPECT_EQ(FilePath::getFileStatus(path + "/"), FilePath::kStatusDirectory);
  EXPECT_EQ(FilePath::getFileStatus(path / "missing"), FilePath::kStatusNone);
  EXPECT_EQ(FilePath::getFileStatus(path / "f" / "below"),
            FilePath::kStatusNone);
}

TEST_F(FileStatusTest, UnreadableAttributesRaise) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
  const FilePath locked = root_ / "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0000), 0);
  EXPECT_THAT([&] { FilePath::getFileStatus(locked / "f"); },
              Throws<KavoException>(AllOf(
                  Property(&KavoException::getCode, 610001053),
                  Property(&KavoException::getMessage,
                           "Die Dateiattribute von " + (locked / "f").str() +
                               " konnten nicht gelesen werden, "
                               "Systemfehlercode 13"))));
  chmod(locked.c_str(), 0700);
}

TEST(FilePathTest, WidePathIsCanonicalAndAbsolute) {
  const std::string cwd = FilePath::currentDirectory().str();
  EXPECT_EQ(FilePath::fromWidePath(
                FilePath::toWidePath(FilePath("a/./b/../c")).c_str())
                .str(),
            cwd + "/a/c");
  EXPECT_EQ(FilePath::fromWidePath(FilePath::toWidePath(FilePath("")).c_str()),
            FilePath::currentDirectory());
  EXPECT_EQ(FilePath::toWidePath(FilePath("/x/\xC3\xA4\xE2\x82\xAC")),
            u"/x/\u00E4\u20AC");
  EXPECT_EQ(FilePath::fromWidePath(u"/\U0001F600").str(), "/\xF0\x9F\x98\x80");
  EXPECT_EQ(FilePath::fromWidePath(nullptr).str(), "");
}

TEST(FilePathTest, WidePathConversionErrors) {
  EXPECT_THAT(
      [] { FilePath::toWidePath(FilePath("/a\xFF")); },
      Throws<KavoException>(AllOf(
          Property(&KavoException::getCode, 610001001),
          Property(&KavoException::getMessage,
                   StartsWith("Fehler bei der Pfadkonvertierung von "
                              "/a\xFF nach UTF-16, Systemfehlercode ")))));
  const char16_t lone[] = {u'/', 0xD800, u'x', 0};
  EXPECT_THAT(
      [&] { FilePath::fromWidePath(lone); },
      Throws<KavoException>(Property(&KavoException::getCode, 610001014)));
}

TEST(FilePathTest, ModuleAndProcessPaths) {
  const FilePath process = FilePath::processFilePath();
  EXPECT_TRUE(process.isAbsolute());
  EXPECT_EQ(FilePath::getFileStatus(process), FilePath::kStatusFile);
  // This library is linked into the test program, whatever name it was
  // started by.
  EXPECT_EQ(FilePath::moduleFilePath(), process);
  EXPECT_EQ(FilePath::moduleDirectory(), FilePath::moduleFilePath().parent());
}

}  // namespace
}  // namespace kavo::util

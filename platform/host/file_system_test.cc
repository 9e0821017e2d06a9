#include "platform/host/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kavo::host {
namespace {

class FileSystemObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kavohost-fs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0700);
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(FileSystemObjectTest, CreateTestAndRemove) {
  FileSystemObject file;
  file.setPath(dir_ + "/out.pdf");
  EXPECT_FALSE(file.testAccess(plugin2::kAccessExists));
  ASSERT_TRUE(file.createFile());
  EXPECT_TRUE(file.testAccess(plugin2::kAccessExists));
  EXPECT_TRUE(file.testAccess(plugin2::kAccessWritable));
  EXPECT_FALSE(file.createFile()) << "an existing file is not created again";
  file.removeFile(0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.pdf"));
  file.removeFile(0);  // a missing file is no error
}

TEST_F(FileSystemObjectTest, ReadOnlyFileAndMissingFolder) {
  const std::string path = dir_ + "/ro.pdf";
  std::ofstream(path) << "x";
  ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
  FileSystemObject file;
  file.setPath(path);
  EXPECT_TRUE(file.testAccess(plugin2::kAccessExists));
  if (::geteuid() != 0) {
    EXPECT_FALSE(file.testAccess(plugin2::kAccessWritable));
  }
  EXPECT_FALSE(file.testAccess(1)) << "unknown modes answer false";
  file.setPath(dir_ + "/missing/out.pdf");
  EXPECT_FALSE(file.createFile());
  file.setPath("");
  EXPECT_FALSE(file.createFile());
  EXPECT_FALSE(file.testAccess(plugin2::kAccessExists));
}

TEST_F(FileSystemObjectTest, ReadsRegularFilesOnly) {
  const std::string path = dir_ + "/vorlage.xml";
  std::ofstream(path) << "<?xml version=\"1.0\"?><a/>";
  FileSystemObject file;
  file.setPath(dir_ + "/./vorlage.xml");
  EXPECT_EQ(file.getPath(), path);
  std::string text;
  ASSERT_TRUE(file.readFile(text));
  EXPECT_EQ(text, "<?xml version=\"1.0\"?><a/>");
  file.setPath(dir_);
  EXPECT_FALSE(file.readFile(text)) << "a folder is no file";
  file.setPath(dir_ + "/missing.xml");
  EXPECT_FALSE(file.readFile(text));
  file.setPath("/dev/null");
  EXPECT_FALSE(file.readFile(text)) << "devices are not read";
  file.setPath("/proc/self/mem");
  EXPECT_FALSE(file.readFile(text)) << "a regular file whose read fails";
  EXPECT_EQ(text, "<?xml version=\"1.0\"?><a/>") << "left as it was";
}

}  // namespace
}  // namespace kavo::host

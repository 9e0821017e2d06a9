/*
 * Checks parsing, printing, ordering and the library's own version texts. The parse table drives
 * both parse on a default object and the constructor from text, which must agree.
 */
#include "util/version.h"

#include <sstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavo::util {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(VersionTest, Parse) {
  struct Case {
    const char* text;
    bool valid;
    std::vector<uint16_t> parts;
  };
  // Anything that is not a digit separates, so "v007--65535;;2x3" yields four parts, with 65535 as
  // the largest accepted value. 70000 ends the reading: the 3 and 4 behind it are lost and zeros
  // fill up. A fifth part is kept in parts().
  const Case cases[] = {
      {"38, 3, 8, 0", true, {38, 3, 8, 0}},
      {"38.3.8.0", true, {38, 3, 8, 0}},
      {"1.2", false, {1, 2, 0, 0}},
      {"1.2.3.4.5", true, {1, 2, 3, 4, 5}},
      {"1, 70000, 3, 4", false, {1, 0, 0, 0}},
      {"no digits", false, {0, 0, 0, 0}},
      {"", false, {0, 0, 0, 0}},
      {"v007--65535;;2x3", true, {7, 65535, 2, 3}},
      {"99999999999999999999999.1.2.3", false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Version version;
    EXPECT_EQ(version.parse(c.text), c.valid) << c.text;
    EXPECT_EQ(version.isValid(), c.valid) << c.text;
    EXPECT_THAT(version.parts(), ElementsAreArray(c.parts)) << c.text;
    EXPECT_EQ(Version(c.text).parts(), version.parts()) << c.text;
  }
}

TEST(VersionTest, ReparseReplacesEarlierParts) {
  Version version("1.2.3.4");
  // The second text has one part, so any of 2, 3 or 4 left in the result would come from the
  // first.
  EXPECT_FALSE(version.parse("9"));
  EXPECT_THAT(version.parts(), ElementsAre(9, 0, 0, 0));
}

TEST(VersionTest, ConstructorsAndToString) {
  EXPECT_EQ(Version().toString(), "");
  EXPECT_FALSE(Version().isValid());
  EXPECT_EQ(Version(1, 0, 0, 2).toString(), "1, 0, 0, 2");
  EXPECT_FALSE(Version(1, 0, 0, 2).isValid());
  EXPECT_EQ(Version(static_cast<const char*>(nullptr)).toString(), "");
  EXPECT_EQ(Version("2023, 38, 3, 8").toString(), "2023, 38, 3, 8");
  EXPECT_EQ(Version("1.2.3.4.5").toString(), "1, 2, 3, 4");

  std::ostringstream out;
  out << Version("38.3.8.0");
  EXPECT_EQ(out.str(), "38, 3, 8, 0");

  Version version;
  version.setPart(2, 5);
  version.setPart(4, 9);  // ignored
  // ElementsAre also fixes the size, so the ignored index 4 must not have grown the list.
  EXPECT_THAT(version.parts(), ElementsAre(0, 0, 5, 0));
}

TEST(VersionTest, Ordering) {
  const Version product("38, 3, 8, 0");
  EXPECT_LT(product, Version("38, 3, 9, 0"));
  EXPECT_EQ(product, Version("38.3.8.0"));
  EXPECT_EQ(product.compare(Version("38.3.8.0")), 0);
  // The first part decides, 38 against 37; the larger parts behind it in the other version do not
  // matter.
  EXPECT_EQ(product.compare(Version("37.9.9.9")), 1);
  EXPECT_EQ(product.compare(Version("38.3.8.1")), -1);
  // Only the first four parts count.
  EXPECT_EQ(Version("1.2.3.4.5"), Version("1.2.3.4.6"));
  // Parts compare as unsigned 16-bit numbers.
  EXPECT_GT(Version(40000, 0, 0, 0), Version(30000, 0, 0, 0));
  // Equal values must satisfy both inclusive operators.
  EXPECT_LE(product, product);
  EXPECT_GE(product, product);
  EXPECT_NE(product, Version());
}

TEST(VersionTest, LibraryVersions) {
  EXPECT_EQ(getVersionConstant(), "38.0.0.0");
  EXPECT_EQ(createFileVersion()->toString(), "2023, 38, 3, 8");
  EXPECT_TRUE(createFileVersion()->isValid());
  EXPECT_EQ(createProductVersion()->toString(), "38, 3, 8, 0");
}

}  // namespace
}  // namespace kavo::util

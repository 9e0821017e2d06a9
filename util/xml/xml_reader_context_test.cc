/*
 * Checks that the name table goes by the text of a name and not by the address of its buffer, and
 * that names come out as UTF-8.
 */
#include "util/xml/xml_reader_context.h"

#include <gtest/gtest.h>

#include <string>

namespace kavo::util::xml {
namespace {

// The parser rewrites one name buffer for many names; a remembered buffer
// must never hand out the name it held before.
TEST(XmlNameTableTest, ReusedBufferIsKnownByItsText) {
  const TranscoderHolder transcoder;
  XmlNameTable names;
  std::u16string buffer = u"alpha";
  const XMLCh* storage = buffer.c_str();
  const uint32_t alpha = names.intern(storage, transcoder).id;
  EXPECT_EQ(names.intern(storage, transcoder).id, alpha);

  buffer = u"beta!";
  // The new text must sit at the old address, or the remembered slot would not be put to the test.
  ASSERT_EQ(buffer.c_str(), storage);
  const XmlNameTable::Name& beta = names.intern(storage, transcoder);
  EXPECT_EQ(beta.utf8, "beta!");
  EXPECT_NE(beta.id, alpha);

  buffer = u"alph";
  ASSERT_EQ(buffer.c_str(), storage);
  EXPECT_EQ(names.intern(storage, transcoder).utf8, "alph");

  const std::u16string copy = u"alpha";
  // Another buffer with the same text finds the same number, as does the UTF-8 overload.
  EXPECT_EQ(names.intern(copy.c_str(), transcoder).id, alpha);
  EXPECT_EQ(names.intern(std::string("alpha")), alpha);
}

TEST(XmlNameTableTest, NamesAreUtf8AndNullIsEmpty) {
  const TranscoderHolder transcoder;
  XmlNameTable names;
  // Three UTF-16 units become 2 + 1 + 3 = 6 bytes.
  EXPECT_EQ(names.intern(u"\u00e4x\u20ac", transcoder).utf8,
            "\xc3\xa4x\xe2\x82\xac");
  // Null and the empty string share one number.
  EXPECT_EQ(names.intern(nullptr, transcoder).id, names.intern(std::string()));
}

}  // namespace
}  // namespace kavo::util::xml

/*
 * Feeds UTF-16 text straight to the handler's character callback, without parsing a document, and
 * checks which surrogate sequences it refuses with a ReaderException.
 */
#include "comp/kavovyt2/io/erkl_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/io/erkl_eds_handler.h"
#include "comp/kavovyt2/io/reader_exception.h"
#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "util/xml/xerces_platform.h"

namespace kavo::vyt2 {
namespace {

using ::testing::HasSubstr;
using ::testing::Property;
using ::testing::Throws;

// Text outside the places whose text is read is not converted, but refused
// as the conversion would refuse it.
TEST(ErklHandlerTest, UnreadTextIsStillCheckedForLoneSurrogates) {
  testing::RecordingHost host;
  util::xml::SafeSax2Reader parser;
  VYTErklDaten erkl;
  // No start event is ever sent, so no element is open and the text counts as unread.
  ErklEdsHandler handler(erkl, 0, nullptr, parser.reader());
  // D83D followed by DE00 is a valid pair (U+1F600); either half alone, or the two reversed, must
  // be refused.
  const struct {
    std::u16string text;
    bool refused;
  } cases[] = {
      {u"plain \u00e4\u20ac", false},
      {u"\xD83D\xDE00", false},
      {u"a\xD83D\xDE00" "b", false},
      {u"\xD83D", true},
      {u"a\xD83D", true},
      {u"\xD83D" "a", true},
      {u"\xDE00", true},
      {u"\xDE00\xD83D", true},
  };
  for (const auto& c : cases) {
    // Wrapped in a lambda because the Throws matcher makes the call itself.
    const auto characters = [&] {
      handler.characters(c.text.data(), c.text.size());
    };
    if (c.refused) {
      // Matches a substring, as fail puts the line and column before the message.
      EXPECT_THAT(characters,
                  Throws<ReaderException>(AllOf(
                      Property(&ReaderException::getCode, kReadError),
                      Property(&ReaderException::what,
                               HasSubstr("Ungueltiges Zeichen")))))
          << c.text.size();
    } else {
      EXPECT_NO_THROW(characters()) << c.text.size();
    }
  }
}

}  // namespace
}  // namespace kavo::vyt2

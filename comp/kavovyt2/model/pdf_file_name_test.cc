/*
 * Runs makePdfFileName over a table of configured names and tickets, covering placement, cleaning
 * and the cases that give no name.
 */
#include "comp/kavovyt2/model/pdf_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace kavo::vyt2 {
namespace {

TEST(PdfFileNameTest, TicketIsMadeSafeAndStaysInTheFolder) {
  // In "../../etc/x" only the slashes are replaced, which leaves the single name part
  // ".._.._etc_x"; a ticket that is "." or ".." as a whole empties the result.
  const struct {
    std::string configured, ticket;
    bool several;
    std::string expected;
  } cases[] = {
      {"", "T", true, ""},
      {"/tmp/out.pdf", "T 1", false, "/tmp/out.pdf"},
      {"/tmp/out.pdf", "T1", true, "/tmp/out_T1.pdf"},
      {"/tmp/out", "T1", true, "/tmp/out_T1"},
      {"/tmp/a.b/out", "T1", true, "/tmp/a.b/out_T1"},
      {"/tmp/%t-%t.pdf", "T1", true, "/tmp/T1-T1.pdf"},
      {"/tmp/%t.pdf", "../../etc/x", true, "/tmp/.._.._etc_x.pdf"},
      {"/tmp/%t.pdf", "a\\b:c", true, "/tmp/a_b_c.pdf"},
      {"/tmp/%t", "..", true, ""},
      {"/tmp/%t", ".", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured + " " + c.ticket);
    EXPECT_EQ(makePdfFileName(c.configured, c.ticket, c.several), c.expected);
  }
}

}  // namespace
}  // namespace kavo::vyt2

#include "platform/print/print_state_impl.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/print/text_expansion.h"

namespace kavo::host::print {
namespace {

TEST(PrintState, ElementStoresFallBackAndWriteWhereANameLives) {
  PrintStateImpl state;
  state.global().setTemplateVariable("layout", "2");
  ContextScope block(state);
  block.store().setIntVariable("flag", 1);
  {
    ContextScope field(state);
    print2::FormatStateVariables* local = nullptr;
    ASSERT_TRUE(state.getVariableStore(local, print2::FormatState::kScopeContext));
    EXPECT_EQ(local, &field.store());
    int32_t flag = 0;
    std::string layout;
    EXPECT_TRUE(local->getIntVariable("flag", flag));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(local->getStringVariable("layout", layout));
    EXPECT_EQ(layout, "2");
    local->setIntVariable("flag", 0);
    local->setStringVariable("feld.kz", "61");
    local->setStringVariable("layout", "9");
  }
  int32_t flag = 1;
  EXPECT_TRUE(block.store().getIntVariable("flag", flag));
  EXPECT_EQ(flag, 0) << "the next field of the block sees the cleared flag";
  EXPECT_FALSE(block.store().isDefined("feld.kz")) << "field values stay with the field";
  std::string layout;
  state.global().getStringVariable("layout", layout);
  EXPECT_EQ(layout, "2") << "element stores never write the global store";
  EXPECT_NE(block.store().getContextId(), state.global().getContextId());
}

TEST(PrintState, NumbersAndTextsConvertBothWays) {
  PrintStateImpl state;
  VariableStore& global = state.global();
  global.setUnsignedVariable("u", 7);
  global.setStringVariable("s", "12");
  global.setStringVariable("x", "12a");
  std::string text;
  int32_t number = -1;
  EXPECT_TRUE(global.getStringVariable("u", text));
  EXPECT_EQ(text, "7");
  EXPECT_TRUE(global.getIntVariable("s", number));
  EXPECT_EQ(number, 12);
  number = -1;
  EXPECT_FALSE(global.getIntVariable("x", number));
  EXPECT_EQ(number, -1) << "a failed read leaves the value";
  print2::FormatStateVariables* local = nullptr;
  EXPECT_FALSE(state.getVariableStore(local, print2::FormatState::kScopeContext))
      << "no element store outside the run data";
}

TEST(TextExpansion, TemplateValuesExpandAndDeferPageNumbers) {
  PrintStateImpl state;
  VariableStore& global = state.global();
  global.setStringVariable("export.meta.veranlagungszeitraum", "2018");
  global.setTemplateVariable(
      "kopf", "${export.meta.veranlagungszeitraum} Seite \\${haru.seitennummer}${fehlt}");
  global.setTemplateVariable("schleife", "a${schleife}");
  global.setStringVariable("wert", "${kopf}");
  const std::string head = toWinAnsi(variableText(global, "kopf"));
  global.setStringVariable("haru.seitennummer", "3");
  EXPECT_EQ(resolveDeferred(head, global), "2018 Seite 3");
  EXPECT_EQ(variableText(global, "wert"), "${kopf}") << "class values are literal";
  EXPECT_EQ(variableText(global, "schleife"), std::string(kMaxExpansionDepth, 'a'));
  EXPECT_EQ(variableText(global, "unbekannt"), "");
}

TEST(TextExpansion, WinAnsiCoversLatinOneAndTheHighRow) {
  EXPECT_EQ(toWinAnsi("Bäckerei €5 „x“ – ß"), "B\xE4" "ckerei \x80" "5 \x84x\x93 \x96 \xDF");
  EXPECT_EQ(toWinAnsi("Ł\xFF" "a"), "??a") << "missing and malformed characters";
}

}  // namespace
}  // namespace kavo::host::print

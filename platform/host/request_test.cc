#include "platform/host/request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kavo::host {
namespace {

class CountedList : public plugin2::INutzdaten {
 public:
  explicit CountedList(int& deleted) : deleted_(deleted) {}
  ~CountedList() override { ++deleted_; }
  void dump() override {}
  uint32_t size() const override { return 0; }
  plugin2::INutzdatenblock* at(uint32_t) const override { return nullptr; }

 private:
  int& deleted_;
};

TEST(Request, OwnsTheListItIsGiven) {
  int deleted = 0;
  {
    Request request("<x/>", {});
    EXPECT_EQ(request.getNutzdaten(), nullptr);
    request.setNutzdaten(std::make_unique<CountedList>(deleted));
    request.setNutzdaten(std::make_unique<CountedList>(deleted));
    EXPECT_EQ(deleted, 1) << "the replaced list is deleted";
    EXPECT_NE(request.getNutzdaten(), nullptr);
  }
  EXPECT_EQ(deleted, 2);
}

TEST(Request, SpanMustLieInsideTheText) {
  Request request("<a><b/></a>", {});
  const char* text = request.getXmlText().data();
  request.setNutzdatenSpan(text + 3, 4);
  EXPECT_EQ(request.nutzdatenText(), "<b/>");
  request.setNutzdatenSpan(text + 11, 0);
  EXPECT_EQ(request.nutzdatenText(), "");
  EXPECT_THAT([&] { request.setNutzdatenSpan(text + 3, 9); },
              ::testing::Throws<std::out_of_range>());
  EXPECT_THAT([&] { request.setNutzdatenSpan(nullptr, 0); },
              ::testing::Throws<std::out_of_range>());
  const std::string other = "<a><b/></a>";
  EXPECT_THAT([&] { request.setNutzdatenSpan(other.data(), 1); },
              ::testing::Throws<std::out_of_range>());
  EXPECT_EQ(request.nutzdatenText(), "") << "a rejected span changes nothing";
}

TEST(Request, PrintParametersTakeWhatTheControlDataKnow) {
  const struct {
    const char* vorgang;
    bool testCase;
    bool authenticated;
    const char* testmerker;
  } cases[] = {
      {"send-Auth", false, true, "0"},
      {"send-Auth-Extra", true, true, "1"},
      {"send-NoSig", true, false, "1"},
      {"", false, false, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vorgang);
    ControlData::Values values;
    values.datenart = "34a";
    values.vorgang = c.vorgang;
    values.testCase = c.testCase;
    values.pdfFileName = "%t.pdf";
    const Request request("", values);
    const plugin2::PrintParameters& print = request.getPrintParameters();
    EXPECT_EQ(print.getDatenart(), "34a");
    EXPECT_EQ(print.getPdfDateiname(), "%t.pdf");
    EXPECT_EQ(print.getVersandart(), c.vorgang);
    EXPECT_EQ(print.isMitAuthentifizierungVersendet(), c.authenticated);
    EXPECT_EQ(print.getTestmerker(), c.testmerker);
  }
}

TEST(ControlData, WhatThePluginWritesBackIsObservable) {
  ControlData::Values values;
  values.datenart = "34aDueQPL";
  values.wantsPdf = true;
  Request request("", values);
  plugin2::IControlData& control = request.getControlData();
  EXPECT_EQ(control.getDatenart(), "34aDueQPL");
  EXPECT_TRUE(control.wantsPdf());
  control.setRecipientKind("L");
  control.setRecipient("OP");
  EXPECT_EQ(request.controlData().values().recipientKind, "L");
  EXPECT_EQ(request.controlData().values().recipient, "OP");
  request.setResultText("<Vordruck/>");
  EXPECT_EQ(request.resultText(), "<Vordruck/>");
}

}  // namespace
}  // namespace kavo::host

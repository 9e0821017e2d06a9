#include "platform/host/request.h"

#include <functional>
#include <stdexcept>
#include <utility>

namespace kavo::host {

void ControlData::setRecipientKind(const std::string& kind) {
  values_.recipientKind = kind;
}

void ControlData::setRecipient(const std::string& recipient) {
  values_.recipient = recipient;
}

Request::Request(std::string xmlText, ControlData::Values controlData)
    : xmlText_(std::move(xmlText)), controlData_(std::move(controlData)) {
  const ControlData::Values& control = controlData_.values();
  PrintParameterValues::Values& print = printParameters_.values();
  print.datenart = control.datenart;
  print.pdfDateiname = control.pdfFileName;
  print.versandart = control.vorgang;
  print.mitAuthentifizierungVersendet =
      control.vorgang.rfind(kVorgangAuthentifiziert, 0) == 0;
  print.testmerker = control.testCase ? kTestmerkerTestfall : kTestmerkerKeinTestfall;
}

void Request::setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) {
  nutzdaten_ = std::move(list);
}

void Request::setNutzdatenSpan(const char* start, std::size_t length) {
  const char* begin = xmlText_.data();
  const char* end = begin + xmlText_.size();
  const std::less_equal<const char*> le;
  if (start == nullptr || !le(begin, start) || !le(start, end) ||
      length > static_cast<std::size_t>(end - start)) {
    throw std::out_of_range("data block span lies outside the request text");
  }
  spanOffset_ = static_cast<std::size_t>(start - begin);
  spanLength_ = length;
}

void Request::setResultText(const std::string& ndsXml) { resultText_ = ndsXml; }

std::string Request::nutzdatenText() const {
  return xmlText_.substr(spanOffset_, spanLength_);
}

}  // namespace kavo::host

#include "rules/fieldtypes/feld_werte_iterator_wrapper.h"

#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "rules/runtime/daten.h"
#include "rules/runtime/logger.h"

namespace velkarrules_46_0 {
namespace {

std::string addressText(const void* zeiger) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << zeiger;
  return out.str();
}

}  // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger,
                                                   IDatenIterator* iterator)
    : logger_(logger), iterator_(iterator) {
  if (traceAn()) {
    logger_->trace("Neuer FeldWerteIteratorWrapper fuer iterator @" +
                   addressText(iterator_));
  }
}

bool FeldWerteIteratorWrapper::traceAn() const {
  return logger_ != nullptr && logger_->isTraceEnabled();
}

bool FeldWerteIteratorWrapper::istGueltig() const {
  return iterator_ != nullptr && iterator_->hasNext();
}

void FeldWerteIteratorWrapper::weiterschalten() {
  if (traceAn()) {
    logger_->trace("FeldWerteIterator @" + addressText(iterator_) +
                   " wird weitergeschaltet.");
  }
  if (iterator_ != nullptr) iterator_->next();
}

const IIdentifier* FeldWerteIteratorWrapper::getAktuellesElement() const {
  if (istGueltig()) {
    const IIdentifier* element = &iterator_->getIdentifier();
    if (traceAn()) {
      logger_->trace("Aktuelles Element des FeldWerteIterators @" +
                     addressText(iterator_) + " liefert <" +
                     addressText(element) + ">.");
    }
    return element;
  }
  const std::string meldung =
      "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" +
      addressText(iterator_) +
      " abzufragen, aber dieser iterator ist nicht gueltig.";
  if (logger_ != nullptr && logger_->isErrorEnabled()) logger_->error(meldung);
  throw std::runtime_error(meldung);
}

}  // namespace velkarrules_46_0

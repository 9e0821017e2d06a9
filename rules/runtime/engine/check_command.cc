#include "rules/runtime/engine/check_command.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "rules/fieldtypes/formal_error_report.h"
#include "rules/runtime/feld_pruef_kontext.h"
#include "rules/fieldtypes/feld_werte_iterator_wrapper.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/daten.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

const std::string kRegelName = "formalePruefung";

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string withPlaceholders(
    std::string text,
    std::initializer_list<std::pair<const char*, std::string>> werte) {
  for (const auto& [placeholder, wert] : werte) {
    text = replaceAll(text, placeholder, wert);
  }
  return text;
}

}  // namespace

CheckCommand::CheckCommand(IValidatorIntern* regeln,
                           const ValidierungsModus& modus,
                           const IMetaDataValidierung* meta, ILogger* logger)
    : logger_(logger),
      modus_(modus),
      darstellung_(meta->getDezimaltrenner(),
                   modus_.getDarstellungsInformation(), meta->getVZJahr()),
      rules_(regeln),
      meta_(meta),
      store_(*meta, modus_, darstellung_),
      chars_(&meta->getTabelle()),
      fehlerGefragt_(modus_.getRegelart() == ValidierungsModus::FEHLER ||
                     modus_.getRegelart() == ValidierungsModus::ALLE),
      defdaten_(modus_.getDefdatenSteuernummer()) {}

CheckCommand::CheckCommand(IValidatorIntern* regeln,
                           const IMetaDataValidierung* meta, ILogger* logger,
                           IDaten* daten)
    : CheckCommand(regeln, ValidierungsModus(), meta, logger) {
  store_.setDaten(daten);
}

void CheckCommand::meldeFormalenFehlerOhneLog(IErgebnis* ergebnis,
                                              const IIdentifier& feld,
                                              const std::string& fehlerKey,
                                              const std::string& text) {
  if (!fehlerGefragt_ || ergebnis == nullptr) return;
  IDaten* daten = store_.getDaten();
  const std::string path = daten != nullptr ? daten->getPfad(feld) : "";
  ergebnis->addFehler(kRegelName, fehlerKey, feld,
                      replaceAll(text, "<fieldName>", path), 1,
                      IdentifierSet{&feld}, IdentifierSet(), IdentifierSet());
}

void CheckCommand::meldeFormalenFehler(IErgebnis* ergebnis,
                                       const IIdentifier& feld,
                                       const std::string& fehlerKey,
                                       const std::string& text,
                                       int32_t kategorie) {
  if (!fehlerGefragt_ || ergebnis == nullptr) return;
  IDaten* daten = store_.getDaten();
  const std::string path = daten != nullptr ? daten->getPfad(feld) : "";
  if (logger_.isInfoEnabled()) {
    logger_.info("Feld <" + path + "> hat formalen Fehler " + fehlerKey +
                 ": " + text);
  }
  ergebnis->addFehler(kRegelName, fehlerKey, feld,
                      replaceAll(text, "<fieldName>", path), kategorie,
                      IdentifierSet{&feld}, IdentifierSet(), IdentifierSet());
}

void CheckCommand::report(IErgebnis* ergebnis, const IIdentifier& feld,
                         const std::string& fehlerKey, const std::string& text,
                         bool withLog) {
  if (withLog) {
    meldeFormalenFehler(ergebnis, feld, fehlerKey, text, 1);
  } else {
    meldeFormalenFehlerOhneLog(ergebnis, feld, fehlerKey, text);
  }
}

void CheckCommand::formalePruefung(
    const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis,
    const std::set<RtInternalIdentifier>* withoutMessage) {
  if (logger_.isDebugEnabled()) logger_.debug("Starte die formale Pruefung");
  const ValidationLogger::TimePoint start = logger_.jetzt();

  RelevanceMap grouped;
  if (relevant != nullptr) {
    std::set<RtInternalIdentifier> extendedBy = *relevant;
    if (!meta_->isNichtA12DV()) {
      for (const RtInternalIdentifier& id : *relevant) {
        std::optional<RtInternalIdentifier> container =
            id.getContainerIdentifier(pathOf(id.getName()));
        while (container && extendedBy.insert(*container).second) {
          container = container->getContainerIdentifier(container->getName());
        }
      }
    }
    for (const RtInternalIdentifier& id : extendedBy) {
      grouped[id.getName()].insert(id);
    }
  }
  RelevanceMap still;
  if (withoutMessage != nullptr) {
    for (const RtInternalIdentifier& id : *withoutMessage) {
      still[id.getName()].insert(id);
    }
  }

  Werte werte;
  werte.immediately =
      meta_->isNichtA12DV() && meta_->getUsbIndexFeldNamen().empty();
  IDaten* daten = store_.getDaten();
  std::unique_ptr<IDatenIterator> iterator;
  if (daten != nullptr) iterator = daten->createIterator();
  FeldWerteIteratorWrapper fields(logger_.getLogger(), iterator.get());
  // One identifier for all instances, so that its storage is reused.
  RtInternalIdentifier id("", {}, kKeinUsb);
  for (; fields.istGueltig(); fields.weiterschalten()) {
    const IIdentifier& feld = *fields.getAktuellesElement();
    const FieldInfo entry = fieldInfo(feld.getName());
    if (entry.feld == nullptr) {
      if (entry.isContainer && !meta_->isNichtA12DV()) {
        pruefeContainer(ergebnis, feld, werte);
      } else {
        store_.addUnbekanntesFeld(feld);
      }
      continue;
    }
    const FieldRunInfo& info = *entry.feld;
    if (!checkIndices(ergebnis, feld, *info.maxIndices) ||
        !checkUsb(ergebnis, feld, info.maxUsb)) {
      continue;
    }
    if (logger_.isTraceEnabled()) {
      logger_.trace("Field == " + daten->getPfad(feld));
    }
    id.setze(info.uniqueName, feld.getIndices(), feld.getUsb());
    IErgebnis* target = ergebnis;
    if (!grouped.empty()) {
      // The relevant set holds internal Untersachbereich numbers.
      RtInternalIdentifier probe = id;
      probe.setUsb(store_.getIndexAbbildung().intern(id, &info));
      if (!isInRelevantSet(grouped, probe)) {
        if (!isInRelevantSet(still, probe)) continue;
        target = nullptr;
      }
    }
    if (ambiguousNames_) werte.allowDuplicates();
    if (info.withoutValueCheck) {
      merkeWert(werte, id, &info, info.maxUsb, "X", "X");
      continue;
    }
    // The iterator's value is the data's value of its current instance.
    std::string wert = iterator->getWert();
    // A text has no more code points than bytes.
    if (wert.size() > kMaxValueLength && utf8Length(wert) > kMaxValueLength) {
      report(target, feld, "wertZuLang", getFormalFehlertext(75), true);
      store_.addFormalFehler(feld);
      continue;
    }
    if (wert.find("\r\n") != std::string::npos) {
      wert = replaceAll(wert, "\r\n", "\n");
    }
    const int32_t resultValue = pruefeWert(target, feld, wert, info);
    if (resultValue == 1) {
      store_.addFormalFehler(feld);
      continue;
    }
    // Only a reported finding can be tolerated.
    if (resultValue == 2 && target != nullptr) ++zaehlerTestIdNummer_;
    std::string konvertiert =
        info.format != nullptr
            ? info.format->konvertiere(wert, darstellung_, false, defdaten_)
            : wert;
    merkeWert(werte, id, &info, info.maxUsb, std::move(wert),
              std::move(konvertiert));
  }

  uebernehmeWerte(werte);
  store_.uebernehmeFormalFehler();
  meldeUnbekannteFelder(ergebnis);
  logger_.logDauer("Die formale Pruefung benoetigt ", start);
}

CheckCommand::FieldInfo CheckCommand::fieldInfo(const std::string& name) {
  // The data comes sorted by name, so most lookups hit the previous one.
  if (lastName_ != nullptr && *lastName_ == name) return lastInfo_;
  FieldInfo info;
  const std::string* remembered = nullptr;
  info.feld = meta_->getFieldRunInfo(name);
  if (info.feld != nullptr) {
    if (firstNames_.empty()) {
      firstNames_.resize(meta_->getFieldRunInfos().size(), FirstName::kNobody);
    }
    // The name found the record by path or by unique name, so it is that
    // text of the record. A second input name of the same field (its path
    // and its unique name) can repeat an instance.
    const bool asPath = name.front() == '/';
    FirstName& erster = firstNames_[info.feld->index];
    if (erster == FirstName::kNobody) {
      erster = asPath ? FirstName::kPath : FirstName::kUniqueName;
    }
    if (erster == (asPath ? FirstName::kPath : FirstName::kUniqueName)) {
      remembered = asPath ? &info.feld->pathName : &info.feld->uniqueName;
    } else {
      ambiguousNames_ = true;
    }
  } else {
    auto [entry, isNew] = otherNames_.try_emplace(name);
    if (isNew) entry->second.isContainer = meta_->isContainer(name);
    info = entry->second;
    remembered = &entry->first;
  }
  lastName_ = remembered;
  lastInfo_ = info;
  return info;
}

std::string CheckCommand::pathOf(const std::string& name) const {
  return startsWith(name, "/") ? name : meta_->getPfadName(name);
}

bool CheckCommand::checkIndices(IErgebnis* ergebnis, const IIdentifier& feld,
                                 const std::vector<int32_t>& maxIndices) {
  const std::vector<int32_t>& indices = feld.getIndices();
  const std::size_t n = indices.size();
  if (n != maxIndices.size()) {
    report(ergebnis, feld, "falscheAnzahlIndices",
          withPlaceholders(getFormalFehlertext(80),
                          {{"<fieldPathName>", feld.getName()},
                           {"<numberOfIndicesSpecified>", std::to_string(n)},
                           {"<numberOfIndicesExpected>",
                            std::to_string(maxIndices.size())}}),
          true);
    return false;
  }
  if (n == 0) return true;
  const auto contextText = [&](int32_t textId, std::size_t i) {
    return withPlaceholders(
        getFormalFehlertext(textId),
        {{"<groupName>", pathPrefix(feld.getName(), i)},
         {"<groupIndexSpecified>", std::to_string(indices[i])},
         {"<maxGroupIndex>", std::to_string(maxIndices[i])}});
  };
  if (indices[0] < 1) {
    report(ergebnis, feld, "zuKleineLfdNummer", getFormalFehlertext(66), false);
    return false;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (indices[i] >= 1) continue;
    if (i + 1 == n) {
      report(ergebnis, feld, "zuKleineZeile", getFormalFehlertext(68), false);
    } else {
      report(ergebnis, feld, "zuKleineKontextnummer", contextText(81, i), false);
    }
    return false;
  }
  if (maxIndices[0] < indices[0]) {
    report(ergebnis, feld, "zuGrosseLfdNummer", getFormalFehlertext(67), true);
    return false;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (maxIndices[i] >= indices[i]) continue;
    if (i + 1 == n) {
      report(ergebnis, feld, "zuGrosseZeile", getFormalFehlertext(69), true);
    } else {
      report(ergebnis, feld, "zuGrosseKontextnummer", contextText(82, i), true);
    }
    return false;
  }
  return true;
}

bool CheckCommand::checkUsb(IErgebnis* ergebnis, const IIdentifier& feld,
                             int32_t maxUsb) {
  hoechsteMaxUsb_ = std::max(hoechsteMaxUsb_, maxUsb);
  const int32_t usb = feld.getUsb();
  if (maxUsb == kKeinUsb) {
    if (usb == kKeinUsb) return true;
    report(ergebnis, feld, "usbAngegebenBeiMaxUsbNull", getFormalFehlertext(73),
          true);
    return false;
  }
  if (usb == kKeinUsb) {
    report(ergebnis, feld, "keinUsbAngegeben", getFormalFehlertext(72), true);
  } else if (usb < 1) {
    report(ergebnis, feld, "zuKleinerUsb", getFormalFehlertext(70), false);
  } else if (usb > maxUsb) {
    report(ergebnis, feld, "zuGrosserUsb", getFormalFehlertext(71), true);
  } else {
    return true;
  }
  return false;
}

int32_t CheckCommand::pruefeWert(IErgebnis* ergebnis, const IIdentifier& feld,
                                 const std::string& wert,
                                 const FieldRunInfo& info) {
  const auto errors = [&](const char* key, int32_t textId) {
    report(ergebnis, feld, key, getFormalFehlertext(textId), true);
    return 1;
  };
  if (wert.empty()) return errors("feldLeer", 74);
  const bool enumerationWithoutCheck =
      info.enumeration && darstellung_.isKonvertiereEnumerationen();
  if (!enumerationWithoutCheck && !chars_.isLegal(wert)) {
    return errors("ZeichenNichtImZeichensatz", 79);
  }
  if (isBlankOrTab(wert.front())) return errors("fuehrendesBlank", 76);
  if (isBlankOrTab(wert.back())) return errors("nachfolgendesBlank", 77);
  if (info.format == nullptr) return 0;
  const FeldPruefKontext context(wert, &feld, ergebnis, !fehlerGefragt_,
                                 &darstellung_, defdaten_, &logger_,
                                 store_.getDaten());
  return info.format->validate(context, meta_);
}

void CheckCommand::pruefeContainer(IErgebnis* ergebnis, const IIdentifier& feld,
                                   Werte& werte) {
  if (!checkIndices(ergebnis, feld,
                     meta_->getMaxIndicesContainer(feld.getName()))) {
    return;
  }
  const std::string wert = store_.getDaten()->getWert(feld);
  if (wert.empty()) return;
  RtInternalIdentifier id(feld.getName(), feld.getIndices(), feld.getUsb());
  merkeWert(werte, id, nullptr, kKeinUsb, wert, wert);
}

bool CheckCommand::Werte::remember(RtInternalIdentifier id, std::string wert,
                                std::string konvertiert,
                                const FieldRunInfo* feld) {
  if (withDuplicates && !recorded.insert(id).second) return false;
  entries.push_back(
      {std::move(id), std::move(wert), std::move(konvertiert), feld});
  return true;
}

void CheckCommand::Werte::allowDuplicates() {
  if (withDuplicates) return;
  withDuplicates = true;
  for (const Eintrag& e : entries) recorded.insert(e.id);
}

void CheckCommand::merkeWert(Werte& werte, RtInternalIdentifier& id,
                             const FieldRunInfo* feld, int32_t maxUsb,
                             std::string wert, std::string konvertiert) {
  if (werte.immediately) {
    // Every number is fixed by the value's own Untersachbereich, so it can
    // be made internal now; registering a repeated instance changes
    // nothing.
    IndexAbbildung& mapping = store_.getIndexAbbildung();
    if (maxUsb != kKeinUsb) mapping.registriere(id, konvertiert, feld);
    id.setUsb(mapping.intern(id, feld));
    if (werte.withDuplicates && store_.hatWert(id)) return;
    store_.storeWert(id, std::move(konvertiert), std::move(wert), feld);
    return;
  }
  if (werte.remember(id, std::move(wert), std::move(konvertiert), feld) &&
      maxUsb != kKeinUsb) {
    const Werte::Eintrag& isNew = werte.entries.back();
    store_.getIndexAbbildung().registriere(isNew.id, isNew.konvertiert, feld);
  }
}

void CheckCommand::uebernehmeWerte(Werte& werte) {
  if (!meta_->isNichtA12DV()) {
    werte.allowDuplicates();
    const std::size_t count = werte.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      const RtInternalIdentifier id = werte.entries[i].id;
      std::optional<RtInternalIdentifier> container =
          id.getContainerIdentifier(pathOf(id.getName()));
      while (container && werte.remember(*container, "X", "X", nullptr)) {
        container = container->getContainerIdentifier(container->getName());
      }
    }
  }
  // In the order met: the per-name lookups below then mostly hit the
  // previous name. Which order is used changes nothing stored.
  IndexAbbildung& mapping = store_.getIndexAbbildung();
  for (Werte::Eintrag& entry : werte.entries) {
    entry.id.setUsb(mapping.intern(entry.id, entry.feld));
    store_.storeWert(entry.id, std::move(entry.konvertiert),
                     std::move(entry.wert), entry.feld);
  }
  store_.setzeStandardwerte();
}

void CheckCommand::meldeUnbekannteFelder(IErgebnis* ergebnis) {
  for (const auto& [name, id] : store_.getUnbekannteFelder()) {
    const RtExternalIdentifier reported(
        name, std::vector<int32_t>(id.getIndices().size(), 0),
        id.getUsb() == kKeinUsb ? kKeinUsb : 0);
    report(ergebnis, reported, "feldUnbekannt", getFormalFehlertext(78), true);
  }
}

}  // namespace velkarrules_46_0

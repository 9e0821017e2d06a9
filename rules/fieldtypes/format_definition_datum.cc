/*
 * Validates, converts and compares date fields and date ranges. Validation works on the format as
 * displayed in the run, while comparison reads values in the transfer format stored in the record.
 * Both kinds report errors through meldeDatumsfehler, which asks the virtual getFormatPlatzhalter
 * for the placeholder to fill. A validation stops at the first error and returns the result of
 * reporting it, or 0 when the value passes.
 */
#include "rules/fieldtypes/format_definition_datum.h"

#include <stdexcept>
#include <vector>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/datum.h"
#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "rules/runtime/validation_logger.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

using kavo::util::replaceAll;

// Replaces letter by letter, so the number of letters is kept: "d.M.yyyy" gives "T.M.JJJJ".
// anzeigeFormatText differs in that it widens single day and month letters.
std::string formatEigenschaft(const std::string& format) {
  return replaceAll(replaceAll(format, "d", "T"), "y", "J");
}

int32_t formatLength(const std::string& format) {
  // Quotes only mark literal text in a format and do not appear in a value, so they do not count
  // towards the length.
  return static_cast<int32_t>(replaceAll(format, "'", "").size());
}

int32_t compareTimes(const DatumZeit& a, const DatumZeit& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

}  // namespace

std::string anzeigeFormatText(const std::string& format) {
  // The order matters. Double letters are first reduced to one and then widened, so one or two
  // letters end up the same: "dd.MM.yyyy" goes through "d.MM.yyyy", "TT.MM.yyyy", "TT.M.yyyy" and
  // "TT.M.JJJJ" to "TT.MM.JJJJ", and "d.M.yyyy" ends there too. Widening "d" first would turn "dd"
  // into "TTTT".
  static const std::pair<const char*, const char*> kReplacements[] = {
      {"dd", "d"}, {"d", "TT"},    {"MM", "M"},
      {"y", "J"},  {"a", "AM/PM"}, {"M", "MM"},
  };
  std::string text = format;
  for (const auto& [von, nach] : kReplacements) {
    text = replaceAll(text, von, nach);
  }
  return text;
}

// `format` describes one date and drives the reading, while `formatText` describes the whole field
// value and feeds the reported length and format. They differ for ranges, where the text covers
// both dates and the separator.
FormatDefinitionDatum::FormatDefinitionDatum(const char* art,
                                             const std::string& format,
                                             bool zusatzPruefung,
                                             const std::string& formatText)
    : format_(format),
      leseform_(&datumsLeseform(format)),
      ohneJahr_(hatTagUndMonatOhneJahr(format)),
      zusatzPruefung_(zusatzPruefung) {
  setProperty("MinLaenge", formatLength(formatText));
  setProperty("MaxLaenge", formatLength(formatText));
  setProperty("Feldtyp", std::string(art));
  setProperty("Format", formatEigenschaft(formatText));
}

FormatDefinitionDatum::FormatDefinitionDatum(const FormatSatzDatum& satz)
    : FormatDefinitionDatum("Datum", rowText(satz.format),
                            satz.ZusatzPruefung, rowText(satz.format)) {
  teilBekanntArt_ = satz.TeilBekanntArt;
  static const char* const kNames[] = {"Bekannt", "TagOptional",
                                       "MonatOptional", "JahrOptional"};
  // The bounds keep the index inside kNames. For another value the property stays unset, and
  // getWert answers it with the empty value.
  if (teilBekanntArt_ >= 0 && teilBekanntArt_ <= 3) {
    setProperty("TeilBekanntArt", std::string(kNames[teilBekanntArt_]));
  }
}

int32_t FormatDefinitionDatum::meldeDatumsfehler(
    int32_t nummer, const std::string& key, const std::string& formatText,
    const FeldPruefKontext& kontext) const {
  return meldeFormatFehler(key, nummer, kontext,
                           {{getFormatPlatzhalter(), formatText}});
}

int32_t FormatDefinitionDatum::validate(const FeldPruefKontext& kontext,
                                        const IMetaDataValidierung*) const {
  ValidationLogger* logger = kontext.getLogger();
  if (logger != nullptr && logger->isDebugEnabled()) {
    // The message carries a fixed mark in place of the field's value, so the value does not reach
    // the log.
    logger->debug("Validiere Datum <###> .");
  }
  const DarstellungsKontext& darstellung = formatKontext(kontext);
  const bool unchanged = darstellung.showsFormatUnchanged(format_);
  const std::string reordered =
      unchanged ? std::string() : darstellung.getDarstellungsFormat(format_);
  // Refers to format_ or to the local `reordered` without a copy, so `reordered` must live as long
  // as this reference is used.
  const std::string& anzeige = unchanged ? format_ : reordered;
  const auto wrongFormat = [&] {
    return meldeDatumsfehler(51, "datumFormatFalsch",
                             anzeigeFormatText(anzeige), kontext);
  };
  DatumZeit datum;
  // Only a format with a year and without optional parts takes this path. It can use the reading
  // form found at construction, as long as the display leaves the format unchanged.
  if (!ohneJahr_ && teilBekanntArt_ == 0) {
    // Nothing completes or replaces a part: read the value where it is.
    try {
      datum = parseDatumGeprueft(
          kontext.getWert(),
          unchanged ? *leseform_ : datumsLeseform(anzeige));
    } catch (const std::exception&) {
      return wrongFormat();
    }
  } else {
    DatumWertFormat wert{kontext.getWert(), anzeige};
    // The year is added before the readability and partial-date checks, so those see a complete
    // date.
    if (ohneJahr_) {
      ergaenzeBereichsteil(wert, format_,
                           darstellung.brauchtSchlusspunkt(format_),
                           darstellung.getDefaultJahr());
    }
    if (teilBekanntArt_ != 0) {
      if (!istLesbar(wert)) return wrongFormat();
      // A nonzero result is itself the runtime error number to report. This must run before the
      // unknown parts are replaced, because afterwards the zeros that mark them are gone.
      const int32_t fehler = pruefeTeilbekanntheit(wert, teilBekanntArt_);
      if (fehler != 0) {
        return meldeFormatFehler("datumFalsch", fehler, kontext);
      }
      std::vector<DatumsTeil> unbekannt;
      ersetzeUnbekannteTeile(wert, unbekannt);
    }
    try {
      datum = parseDatumGeprueft(wert);
    } catch (const std::exception&) {
      return wrongFormat();
    }
  }
  // 31.12.1899 is reported and 01.01.1900 passes.
  if (zusatzPruefung_ && datum.date().year() < 1900) {
    return meldeDatumsfehler(52, "datumFalsch", anzeigeFormatText(anzeige),
                             kontext);
  }
  return 0;
}

std::string FormatDefinitionDatum::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer*) const {
  // An empty value is returned as it is, since there is no date in it to convert.
  if (wert.empty()) return wert;
  return zurDarstellung
             ? darstellung.konvertiereDatumInDarstellungsform(wert, format_,
                                                              isTeilbekannt())
             : darstellung.konvertiereDatumInUebertragungsform(
                   wert, format_, isTeilbekannt());
}

int32_t FormatDefinitionDatum::vergleiche(const std::string& a,
                                          const std::string& b) const {
  return compareTimes(parseTeilbekanntesDatum({a, format_}),
                          parseTeilbekanntesDatum({b, format_}));
}

// With the format "dd.MM.yyyy" and the separator "-", the reported format is
// "TT.MM.JJJJ-TT.MM.JJJJ" and both lengths are 21. The partial-date mode keeps its default 0, so a
// range does not count as partially known.
FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(
    const FormatSatzDatumBereich& satz)
    : FormatDefinitionDatum("DatumBereich", rowText(satz.format),
                            satz.ZusatzPruefung,
                            rowText(satz.format) + rowText(satz.trenner) +
                                rowText(satz.format)),
      trenner_(rowText(satz.trenner)),
      jahreswechsel_(satz.jahreswechsel) {}

int32_t FormatDefinitionDatumBereich::validate(
    const FeldPruefKontext& kontext, const IMetaDataValidierung*) const {
  const DarstellungsKontext& darstellung = formatKontext(kontext);
  const std::string anzeige = darstellung.getDarstellungsFormat(getFormat());
  // The value holds the separator of the display, which may differ from trenner_, so it is split
  // with this one.
  const std::string trenner = darstellung.getDatumBereichTrenner(trenner_);
  const std::string text = anzeigeFormatText(anzeige + trenner + anzeige);
  const std::string& wert = kontext.getWert();
  // A missing separator and a missing date share error number 63 but have different keys, so the
  // user can be told which of the two is wrong.
  if (wert.find(trenner) == std::string::npos) {
    return meldeDatumsfehler(63, "datumBereichTrennerFehlt", text, kontext);
  }
  const auto [start, ende] = teileDatumBereich(wert, trenner);
  if (start.empty() || ende.empty()) {
    return meldeDatumsfehler(63, "datumBereichFormatFalsch", text, kontext);
  }
  DatumZeit anfang;
  DatumZeit schluss;
  try {
    // Completes both dates with the year and the year-change mode first, then reads them strictly.
    // An exception from either step counts as a wrong format.
    const auto [startValue, endValue] = parseDatumBereich(
        wert, trenner, anzeige, darstellung.brauchtSchlusspunkt(getFormat()),
        darstellung.getDefaultJahr(), jahreswechsel_);
    anfang = parseDatumGeprueft(startValue);
    schluss = parseDatumGeprueft(endValue);
  } catch (const std::exception&) {
    return meldeDatumsfehler(63, "datumBereichFormatFalsch", text, kontext);
  }
  // Equal dates pass, so a range may cover a single day.
  if (schluss < anfang) {
    return meldeDatumsfehler(64, "datumBereichNichtGueltig", text, kontext);
  }
  // Checking the start is enough: the end is not before it at this point, so it cannot lie in an
  // earlier year.
  if (hatZusatzPruefung() && anfang.date().year() < 1900) {
    return meldeDatumsfehler(65, "datumBereichDatumFalsch", text, kontext);
  }
  return 0;
}

std::string FormatDefinitionDatumBereich::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  return zurDarstellung
             ? darstellung.konvertiereDatumBereichInDarstellungsform(
                   wert, getFormat(), trenner_, jahreswechsel_)
             : darstellung.konvertiereDatumBereichInUebertragungsform(
                   wert, getFormat(), trenner_, jahreswechsel_);
}

int32_t FormatDefinitionDatumBereich::vergleiche(const std::string& a,
                                                 const std::string& b) const {
  // Only the start dates count. "01.01.2020-31.01.2020" and "01.01.2020-31.12.2020" compare as
  // equal, so 0 does not mean that the ranges are the same.
  return compareTimes(
      parseTeilbekanntesDatum({teileDatumBereich(a, trenner_).first,
                               getFormat()}),
      parseTeilbekanntesDatum({teileDatumBereich(b, trenner_).first,
                               getFormat()}));
}

}  // namespace velkarrules_46_0

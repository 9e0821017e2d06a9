/*
 * Fills in values that a request does not bring along: texts and the recipient in the control
 * data, generated numbers, and form fields copied from properties of the declaration. The steps
 * pass values on through the declaration, so the tele number must have been drawn before the step
 * that writes it into field 0100070. Generated numbers also go into the result under the
 * declaration's ticket, which ties them to their block. Fields are addressed either by a fixed
 * path or by a name whose path the meta model supplies.
 */
#include "comp/kavovyt2/pipeline/enrichment.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "util/number_text.h"
#include "util/random_text.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {
namespace {

constexpr std::size_t kTeleNummerLaenge = 3;
constexpr std::size_t kOrdnungsbegriffLaenge = 13;
// Counted in bytes; a piece may turn out shorter so that a letter stays whole.
constexpr std::size_t kKeyPieceLength = 999;

// Both indices are 1 and there is no Untersachbereich, so the same path always gives the same key.
VYTIdentifier feld(const std::string& path) {
  return VYTIdentifier(path, std::vector<int32_t>{1, 1});
}

void setzeFeld(VYTErklDaten& erkl,
               const velkarrules_46_0::IMetaDatenartVZApp& meta,
               const char* name, const std::string& value) {
  // An unknown name makes getPfadName throw, which leaves process() as an exception and not as a
  // return code.
  erkl.addWert(feld(getPfadName(name, meta)), value);
}

bool isContinuation(char c) {
  // UTF-8 continuation bytes have the top bits 10: 0xA4 masks to 0x80, the lead byte 0xC3 to 0xC0.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// Each cut starts at the full length and moves back to the beginning of a letter: "a\xC3\xA4" with
// length 2 would split the letter, so it gives "a" and then "\xC3\xA4". Joined in order, the
// pieces are the text again, and an empty text gives none. The length must be at least 1, or start
// would never advance.
std::vector<std::string> utf8Pieces(const std::string& text,
                                    std::size_t length) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.size(), start + length);
    std::size_t cut = end;
    while (cut < text.size() && cut > start && isContinuation(text[cut])) --cut;
    // A run of continuation bytes longer than a piece is no UTF-8: cut it.
    if (cut == start) cut = end;
    pieces.push_back(text.substr(start, cut - start));
    start = cut;
  }
  return pieces;
}

int32_t AnreichernContent::process(plugin2::IControlData&, VYTDaten& daten,
                                   ProcessingContext&, ProcessingResult&) {
  const std::string value = util::trim(getter_(daten));
  // A value of blanks alone is treated as absent and leaves no field behind.
  if (!value.empty()) daten.addWert(ziel_, value);
  return kErfolg;
}

int32_t AnreichernTeleNummer::process(plugin2::IControlData&,
                                      VYTErklDaten& erkl,
                                      ProcessingContext& context,
                                      ProcessingResult& result) {
  logMessage(plugin2::kLogDetail, "Telenummer wird generiert");
  const std::set<std::string> used =
      context.getVerarbeitungsDienste().getUsedTeleNummern();
  // Seeding a generator costs more than the whole draw: each thread seeds
  // its own once.
  thread_local util::RandomGenerator generator;
  const std::string teleNummer =
      generator.randomString(kTeleNummerLaenge, used);
  // Set whatever the target is, because AnreichernESt1A reads the number from here.
  erkl.setTeleNummer(teleNummer);
  result.setTelenummer(teleNummer, erkl.getNutzdatenTicket());
  if (target_ == EnrichmentTarget::kVorsatzField) {
    erkl.addWert(feld("/Vorsatz/TeleNummer"), teleNummer);
  }
  return kErfolg;
}

int32_t AnreichernErklOrdnungsbegriff::process(
    plugin2::IControlData& controlData, VYTErklDaten& erkl,
    ProcessingContext& context, ProcessingResult& result) {
  std::string ordnungsbegriff;
  if (erkl.getOrdNrArt() == "O") {
    logMessage(plugin2::kLogInfo, "Neuaufnahme einer Erklaerungssteuer");
    if (controlData.wantsErrors() && result.getAnzahlFehler() == 0) {
      ordnungsbegriff = builder_->build(controlData, erkl, context);
      // Leaving here keeps both the declaration and the result unchanged, since they are written
      // only after this test.
      if (ordnungsbegriff.size() != kOrdnungsbegriffLaenge) {
        logMessage(plugin2::kLogError, "Ordnungsmerkmal wurde nicht generiert");
        return kInternerFehler;
      }
      if (target_ == EnrichmentTarget::kVorsatzField) {
        erkl.addWert(feld("/Vorsatz/Ordnungsbegriff"), ordnungsbegriff);
      } else {
        erkl.setStNr(ordnungsbegriff);
      }
    }
  }
  // Also reached when nothing was generated; the result then gets an empty text for this ticket.
  result.setOrdnungsbegriff(ordnungsbegriff, erkl.getNutzdatenTicket());
  return kErfolg;
}

int32_t AnreichernESt1A::process(plugin2::IControlData&, VYTErklDaten& erkl,
                                 ProcessingContext&, ProcessingResult&) {
  logMessage(plugin2::kLogDetail,
             "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei "
             "einer Erklaerungssteuer");
  setzeFeld(erkl, meta_, "0100070", erkl.getTeleNummer());
  if (!erkl.getArtRueckuebermittlung().empty()) {
    setzeFeld(erkl, meta_, "0100071", erkl.getArtRueckuebermittlung());
  }
  if (!erkl.getAdresseRueckuebermittlung().empty()) {
    setzeFeld(erkl, meta_, "0100072", erkl.getAdresseRueckuebermittlung());
  }
  const std::vector<std::string> pieces =
      utf8Pieces(erkl.getSchluesselRueckuebermittlung(), kKeyPieceLength);
  static constexpr const char* kKeyFields[] = {"0100073", "0100074", "0100075"};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // True for the first two pieces only. A key of 3500 single-byte characters gives pieces of
    // 999, 999, 999 and 503, and the third field takes 999 + 503 = 1502.
    if (i + 1 < std::size(kKeyFields)) {
      setzeFeld(erkl, meta_, kKeyFields[i], pieces[i]);
      continue;
    }
    // The last field takes the rest of the key.
    std::string rest;
    for (std::size_t j = i; j < pieces.size(); ++j) rest += pieces[j];
    setzeFeld(erkl, meta_, kKeyFields[i], rest);
    // The remaining pieces are already in rest, and another pass would read beyond kKeyFields.
    break;
  }
  // Any other version, or a Bescheid that is neither "ja" nor "nein", leaves the field unwritten.
  if (erkl.getDatensatzVersion() == "2") {
    if (erkl.getBescheid() == "ja") setzeFeld(erkl, meta_, "0100076", "1");
    if (erkl.getBescheid() == "nein") setzeFeld(erkl, meta_, "0100076", "2");
  }
  return kErfolg;
}

int32_t AnreichernControlData::process(plugin2::DataProcessingRequest& request,
                                       ProcessingContext&, ProcessingResult&) {
  (request.getControlData().*setter_)(text_);
  return kErfolg;
}

int32_t AnreichernEmpfaenger::process(plugin2::DataProcessingRequest& request,
                                      ProcessingContext& context,
                                      ProcessingResult&) {
  auto* blocks = dynamic_cast<VYTNutzdatenListe*>(request.getNutzdaten());
  // The cast gives null for a missing list as well as for one of another type; the size test keeps
  // at(0) from throwing.
  if (blocks == nullptr || blocks->size() == 0) {
    logMessage(plugin2::kLogError, "Es liegen keine Nutzdaten vor");
    return kInkonsistenterZustand;
  }
  // The first declaration alone decides the recipient for the whole request.
  const VYTErklDaten& first = *blocks->at(0);
  plugin2::IControlData& controlData = request.getControlData();
  if (first.getEmpfaengerId() == "F") {
    // The first two characters form the number: "9198" gives 91.
    const int32_t number =
        util::toInt(std::string_view(first.getEmpfaenger()).substr(0, 2), 0);
    std::string text;
    controlData.setRecipient(
        context.getVerarbeitungsDienste().getLandText(text, number));
  } else {
    controlData.setRecipient(first.getEmpfaenger());
  }
  // The kind is "L" on both ways, as an "F" recipient has just been replaced by the text for its
  // number.
  controlData.setRecipientKind("L");
  return kErfolg;
}

}  // namespace kavo::vyt2

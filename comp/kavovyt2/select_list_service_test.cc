/*
 * Runs SelectListService against a small hand-built form and compares the XML, the result codes
 * and the log lines of the fake host. Form supplies static tables to a real meta model,
 * FixedValidator hands that model to the service, and the fixture's ask ties them together for one
 * call. ModelWithGap wraps the real model and adds a field without a key, to reach the error
 * branch that Form does not trigger.
 */
#include "comp/kavovyt2/select_list_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/testing/host_fakes.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"

namespace kavo::vyt2 {
namespace {

using plugin2::testing::fakeHost;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;
namespace rt = velkarrules_46_0;

// The value lists end with a null pointer, not with a count, so each needs its terminator.
const char* const kAlpha[] = {"a1", "a2", nullptr};
// One value needs XML escaping and one is empty, so the expected text covers both "z&lt;1" and the
// element without content.
const char* const kZeta[] = {"z<1", "", nullptr};
// Differs from kAlpha so that the output shows which of the two fields named "Alpha" supplied the
// list.
const char* const kSecondAlpha[] = {"x", nullptr};
const rt::FormatSatzOffeneEnumeration kAlphaFormat = {5, kAlpha};
const rt::FormatSatzOffeneEnumeration kZetaFormat = {5, kZeta};
const rt::FormatSatzOffeneEnumeration kSecondAlphaFormat = {5, kSecondAlpha};
// The codes and their texts are parallel arrays: entry 0 of one belongs to entry 0 of the other.
const char* const kClosed[] = {"1", nullptr};
const char* const kClosedTexts[] = {"eins", nullptr};
const rt::FormatSatzEnumeration kClosedFormat = {
    "", kClosed, kClosedTexts, nullptr, nullptr, ""};

// Indexed by the field number, so it needs an entry for each real field of Form, here 0 to 4.
const char* const kUniqueNames[] = {"u0", "u1", "u2", "u3", "u4"};

// A null `path` builds the entry that ends a field table. It takes no unique name either, since
// its number 5 would index past the five names.
rt::FeldBeschreibung field(int32_t number, const char* path, int32_t type,
                          const void* format) {
  rt::FeldBeschreibung f{};
  f.Validierung = number;
  f.UniqueName = path == nullptr ? nullptr : kUniqueNames[number];
  f.PfadName = path;
  f.MaxZeile = 1;
  f.formatTyp = type;
  f.format = format;
  return f;
}

// Open enumerations in two sections; two fields share the name "Alpha".
rt::DatenartBeschreibung velkarHeader(bool a12dv) {
  rt::DatenartBeschreibung k{};
  k.VQVersion = "46.0.1";
  k.Datenart = "T";
  k.VZFuerDatumsErgaenzung = 2018;
  k.MaxAnzahlUSB = -1;
  k.A12DV = a12dv;
  return k;
}

// The tables point at each other and `app` is built from them, so the declaration order matters:
// members are initialised from top to bottom and `app` has to stay last. As the pointers lead into
// the object itself, build a Form in place and keep it alive while its model is in use.
struct Form {
  explicit Form(bool a12dv) : header(velkarHeader(a12dv)) {}
  const rt::DatenartBeschreibung header;
  const rt::ContainerBeschreibung container[4] = {
      {"/A", 1, "", -1, "", nullptr},
      {"/A/B", 0, "", -1, "", nullptr},
      {"/C", 1, "", -1, "", nullptr},
      {nullptr, 0, nullptr, -1, nullptr, nullptr}};
  // Zeta stands before Alpha to show that the output order is not the form order. Art is the
  // closed enumeration that must not appear, and the last two fields share their values but not
  // their names.
  const rt::FeldBeschreibung fields[6] = {
      field(0, "/A/Zeta", 8, &kZetaFormat),
      field(1, "/A/B/Alpha", 8, &kAlphaFormat),
      field(2, "/A/B/Art", 7, &kClosedFormat),
      field(3, "/C/Alpha2", 8, &kSecondAlphaFormat),
      field(4, "/C/Alpha", 8, &kSecondAlphaFormat),
      field(5, nullptr, 0, nullptr)};
  const rt::FeldBeschreibung* const fieldTables[2] = {fields, nullptr};
  const rt::RegelBeschreibung* const ruleTables[1] = {nullptr};
  rt::MetaDatenartVZApp app{header, fieldTables, ruleTables, container,
                            nullptr};
};

// The service takes only the meta model from its validator, so the checks can do nothing. The
// model is not owned.
class FixedValidator : public rt::IVQValidator {
 public:
  explicit FixedValidator(rt::IMetaDatenartVZApp* meta) : meta_(meta) {}
  void checkAll(rt::IDaten*,
                const std::map<std::string, rt::IApplikationsBed*>&,
                rt::IErgebnis*, const rt::ValidierungsModus&,
                rt::ILogger*) override {}
  void check(rt::IDaten*, const rt::IdentifierSet&,
             const std::map<std::string, rt::IApplikationsBed*>&,
             rt::IErgebnis*, const rt::ValidierungsModus&,
             rt::ILogger*) override {}
  rt::IMetaDatenartVZApp* getMeta() override { return meta_; }
  boost::any getWert(const std::string&) override { return {}; }

 private:
  rt::IMetaDatenartVZApp* meta_;
};

class SelectListServiceTest : public ::testing::Test {
 protected:
  // The log belongs to a host shared between tests; without clearing it, a line from an earlier
  // test could satisfy a Contains check.
  void SetUp() override { fakeHost().lines.clear(); }

  // Validator and service live for this one call, while the model stays with the caller. `target`
  // is passed through unchanged, so a test can fill it beforehand.
  int32_t ask(rt::IMetaDatenartVZApp& meta, const std::string& field,
              std::string& target) {
    FixedValidator validator(&meta);
    SelectListService service(validator, nullptr);
    return service.getSelectList(field, target);
  }
};

// The lists come out sorted by key: Alpha, Alpha2, Zeta. /A/B/Alpha is met before /C/Alpha, and
// under the shared key "Alpha" the first list stays, hence a1 and a2 and no second entry with x.
TEST_F(SelectListServiceTest, WritesTheOpenEnumerationsOfAllFieldsByName) {
  Form form(false);
  std::string xml;
  EXPECT_EQ(ask(form.app, "", xml), 0);
  EXPECT_EQ(
      xml,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<KavoGetAuswahlListen "
      "xmlns=\"http://www.kavo.example/KavoXML/1.0/KavoGetAuswahlListen\">\r\n"
      "\t<AuswahlListe>\r\n"
      "\t\t<Feldkennung>Alpha</Feldkennung>\r\n"
      "\t\t<ListenElement>a1</ListenElement>\r\n"
      "\t\t<ListenElement>a2</ListenElement>\r\n"
      "\t</AuswahlListe>\r\n"
      "\t<AuswahlListe>\r\n"
      "\t\t<Feldkennung>Alpha2</Feldkennung>\r\n"
      "\t\t<ListenElement>x</ListenElement>\r\n"
      "\t</AuswahlListe>\r\n"
      "\t<AuswahlListe>\r\n"
      "\t\t<Feldkennung>Zeta</Feldkennung>\r\n"
      "\t\t<ListenElement>z&lt;1</ListenElement>\r\n"
      "\t\t<ListenElement/>\r\n"
      "\t</AuswahlListe>\r\n"
      "</KavoGetAuswahlListen>");
}

TEST_F(SelectListServiceTest, KeysListsByPathForA12DVAndAppendsToTheTarget) {
  Form form(true);
  std::string xml = "<vorher/>";
  EXPECT_EQ(ask(form.app, "", xml), 0);
  // rfind with position 0 can match only at the start, so this checks that the earlier text is
  // still in front and the XML follows directly.
  EXPECT_EQ(xml.rfind("<vorher/><?xml", 0), 0u);
  // With paths as keys the two Alpha fields no longer collide, and both lists are written.
  const auto alpha = xml.find("<Feldkennung>/A/B/Alpha<");
  const auto zeta = xml.find("<Feldkennung>/A/Zeta<");
  const auto second = xml.find("<Feldkennung>/C/Alpha<");
  EXPECT_LT(alpha, zeta);
  EXPECT_LT(zeta, second);
  // npos is the largest value of its type, so the comparison above would also hold if this key
  // were missing. The other two positions are already covered by being less than something.
  EXPECT_NE(second, std::string::npos);
}

TEST_F(SelectListServiceTest, WritesOneFieldUnderTheGivenKey) {
  Form form(false);
  std::string xml;
  // Looked up by path although the flag is false: the flag chooses the key only when all fields
  // are listed. A single list carries the key exactly as the caller gave it, not the short name
  // "Alpha".
  EXPECT_EQ(ask(form.app, "/A/B/Alpha", xml), 0);
  EXPECT_THAT(xml, HasSubstr("<Feldkennung>/A/B/Alpha</Feldkennung>"));
  EXPECT_THAT(xml, Not(HasSubstr("Zeta")));
  EXPECT_THAT(fakeHost().lines,
              Contains(Pair(2,
                            "{{ Einstieg >>kavo::vyt2::SelectListService::"
                            "getSelectList<<")));
}

TEST_F(SelectListServiceTest, UnknownFieldWritesNothing) {
  Form form(false);
  std::string xml = "<vorher/>";
  EXPECT_EQ(ask(form.app, "4711", xml), kSelectListKeineDaten);
  EXPECT_EQ(xml, "<vorher/>");
  // Level 1 is how the service's kLogDetail arrives at the fake host; the other tests see kLogInfo
  // as 2 and kLogError as 4.
  EXPECT_THAT(fakeHost().lines,
              Contains(Pair(1, "Keine Informationen zu Feld 4711 gefunden.")));
  // An unknown field returns before the write step, so the message about missing list data must
  // not appear as well.
  for (const auto& [level, text] : fakeHost().lines) {
    EXPECT_THAT(text, Not(HasSubstr("Keine Auswahllisten-Daten")));
  }
}

TEST_F(SelectListServiceTest,
       ClosedEnumerationIsNoSuccessEvenAfterEarlierText) {
  Form form(false);
  std::string xml = "<vorher/>";
  // Same code as for an unknown field, but by another route: the field is found, addFieldList
  // skips it for its type, and write() reports that nothing was written. The text already in the
  // target must not pass for a result.
  EXPECT_EQ(ask(form.app, "/A/B/Art", xml), kSelectListKeineDaten);
  EXPECT_EQ(xml, "<vorher/>");
  EXPECT_THAT(fakeHost().lines,
              Contains(Pair(2,
                            "Keine Auswahllisten-Daten fuer die angegebene "
                            "Datenart-Version vorhanden.")));
}

// A field without its key property, behind a real section.
class NamelessContainer : public rt::IMetaContainer {
 public:
  const rt::MetaSchluessel& getSchluessel() const override { return keys_; }
  const rt::MetaEigenschaften& getProperties() const override {
    return values_;
  }
  const std::string& getName() const override { return name_; }
  // at() throws std::out_of_range for a key that was not filled in, so `values_` must hold both
  // lists that collectMetaFelder asks for.
  const boost::any& getWert(const std::string& key) const override {
    return values_.at(key);
  }
  boost::any getWertParams(const std::string& key,
                           const rt::MetaParameter&) const override {
    return getWert(key);
  }
  const std::string& getPfadName() const override { return name_; }
  const std::vector<int32_t>& getMaxIndices() const override {
    return indices_;
  }
  const rt::MetaFeldListe& getFelder() const override { return fields_; }
  const rt::MetaContainerListe& getUnterContainer() const override {
    return children_;
  }
  const rt::MetaFeldListe& getIndexFelder() const override { return none_; }

  // Public so that ModelWithGap can fill them. The walk reads the lists through `values_`, not
  // through these members or their getters.
  rt::MetaFeldListe fields_;
  rt::MetaContainerListe children_;
  rt::MetaFeldListe none_;
  rt::MetaSchluessel keys_;
  rt::MetaEigenschaften values_;
  std::string name_ = "/N";
  std::vector<int32_t> indices_;
};

class NamelessField : public rt::IMetaFeld {
 public:
  const rt::MetaSchluessel& getSchluessel() const override { return keys_; }
  const rt::MetaEigenschaften& getProperties() const override {
    return values_;
  }
  const std::string& getName() const override { return name_; }
  // Every property is empty, the key property included, which is what sends getSelectList into its
  // internal-error branch.
  const boost::any& getWert(const std::string&) const override {
    return empty_;
  }
  const std::string& getSbKzZweiterCode(const std::vector<int32_t>&,
                                        const std::string&) const override {
    return name_;
  }
  boost::any getWertParams(const std::string&,
                           const rt::MetaParameter&) const override {
    return {};
  }
  const std::string& getSbKzErsterCode(const std::vector<int32_t>&,
                                       const std::string&) const override {
    return name_;
  }
  std::string formatiereWert(const std::string& value,
                             const rt::DarstellungsInformation*, bool,
                             rt::IDefdatenSteuernummer*) const override {
    return value;
  }
  const std::string& getPfadName() const override { return name_; }
  const std::string& getUniqueName() const override { return name_; }
  int32_t getNummer() const override { return 0; }
  const std::vector<int32_t>& getMaxIndices() const override {
    return indices_;
  }
  const rt::IFormatDefinition* getFormatDefinition() const override {
    return nullptr;
  }
  bool isPflichtfeld() const override { return false; }
  bool isVordruckPflichtfeld() const override { return false; }

 private:
  rt::MetaSchluessel keys_;
  rt::MetaEigenschaften values_;
  std::string name_;
  std::vector<int32_t> indices_;
  boost::any empty_;
};

// Takes over the real model's top containers by pointer, so that model must outlive this one. The
// added container and its field are members, and the lists point at them, so the object has to
// stay where it was built.
class ModelWithGap : public rt::IMetaDatenartVZApp {
 public:
  explicit ModelWithGap(const rt::IMetaDatenartVZApp& real) {
    auto list =
        boost::any_cast<rt::MetaContainerListe>(real.getWert("ContainerListe"));
    // Must come before the next line: the property map stores a copy of the list, and a field
    // added later would not be seen by the walk.
    gap_.fields_.push_back(&nameless_);
    gap_.values_["FelderListe"] = gap_.fields_;
    gap_.values_["ContainerListe"] = gap_.children_;
    // Placed last so that the real sections are gone through first and their lists are already
    // collected when the run breaks off.
    list.push_back(&gap_);
    values_["ContainerListe"] = list;
    // The service asks for this flag before it walks the containers, and getWert throws for a key
    // that is not in the map. False selects "Name" as the key property.
    values_["A12DV"] = false;
  }
  const rt::MetaSchluessel& getSchluessel() const override { return keys_; }
  const rt::MetaEigenschaften& getProperties() const override {
    return values_;
  }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override {
    return values_.at(key);
  }
  // Empty for any request, so asking this model for a single field would end as unknown; it serves
  // only the run over all fields.
  boost::any getWertParams(const std::string&,
                           const rt::MetaParameter&) const override {
    return {};
  }
  bool isGenerated() const override { return false; }

 private:
  NamelessField nameless_;
  NamelessContainer gap_;
  rt::MetaSchluessel keys_;
  rt::MetaEigenschaften values_;
  std::string name_;
};

TEST_F(SelectListServiceTest,
       FieldWithoutKeyEndsTheRunAfterWritingTheListsFound) {
  Form form(false);
  ModelWithGap model(form.app);
  std::string xml;
  // The error code does not mean an empty target: the lists found before the gap are written
  // first, and the checks below look for them.
  EXPECT_EQ(ask(model, "", xml), kSelectListInternerFehler);
  EXPECT_THAT(xml, HasSubstr("<Feldkennung>Alpha</Feldkennung>"));
  EXPECT_THAT(xml, HasSubstr("<Feldkennung>Zeta</Feldkennung>"));
  EXPECT_THAT(
      fakeHost().lines,
      Contains(Pair(4, "Keine Informationen zu Feld Feldkennung gefunden.")));
}

}  // namespace
}  // namespace kavo::vyt2

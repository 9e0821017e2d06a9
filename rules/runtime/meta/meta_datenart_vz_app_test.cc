/*
 * Builds small meta models from hand-written tables and checks lookups, derived index limits,
 * annotations, mandatory flags, sorting parameters and build errors. TableSet holds a consistent
 * set of tables; a test changes a copy of it first and then calls baue(), since the tables are
 * read while the model is constructed. The model keeps a reference to the header and needs the
 * tables for its whole life, so the TableSet has to be declared before the model. The
 * parameterized cases break one table entry at a time and expect the constructor to name the
 * offending key. The last test works without a model and checks the additive mandatory field rows
 * directly.
 */
#include "rules/runtime/meta/meta_datenart_vz_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fieldtypes/darstellungs_information.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/fieldtypes/table_cache.h"
#include "rules/fieldtypes/testing/table_cache_test_support.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

const char* const kSchluessel[] = {"1", "2", nullptr};
const FormatSatzOffeneEnumeration kSchluesselFormat = {2, kSchluessel};
const FormatSatzString kText = {-1, 20, 1, 20, "", "", false, false};
// A null name ends the list. "Leer" has a name but a null value, which must stay distinguishable
// from an annotation that is absent.
const Annotation kAnnotationen[] = {
    {"Hinweis", "wichtig"}, {"Leer", nullptr}, {nullptr, nullptr}};
// Levels count from zero: F has the limits (1, 3, 2), so 2 is its row level, while the 5 below
// lies beyond its three levels.
const int32_t kThirdLevel[] = {2};
const int32_t kTooDeep[] = {5};
// The 2 is matched by the position of key "2" in kSchluessel and the 1 by the row level, which
// counts as 1 through kThirdLevel. "50" is the first code and "17" the second.
const SbKzEintrag kSbKz[] = {{{2, 1, -1, -1, -1}, "50", "17"}};

// VZ and AppVersion are both filled whatever the flag says, so a test can tell that VZbasiert
// alone decides which of them is used.
DatenartBeschreibung header(bool vzBased) {
  DatenartBeschreibung k{};
  k.VQVersion = "46.0.1";
  k.Dezimaltrenner = ',';
  k.Datenart = "T";
  k.VZ = 2018;
  k.VZFuerDatumsErgaenzung = 2018;
  k.AppVersion = "7";
  k.Anwendung = "app";
  k.VZbasiert = vzBased;
  k.MaxAnzahlUSB = -1;
  return k;
}

// Value initialization leaves every count at zero and every list null, so a test sets only what it
// needs. `num` is the number by which rule references name the field. `format` is an untyped
// pointer: `typ` has to match the record behind it, as 8 does for kSchluesselFormat and 1 for
// kText.
FeldBeschreibung feld(int32_t num, const char* name, const char* path,
                      int32_t maxRow, int32_t typ, const void* format) {
  FeldBeschreibung f{};
  f.Validierung = num;
  f.UniqueName = name;
  f.PfadName = path;
  f.MaxZeile = maxRow;
  f.formatTyp = typ;
  f.format = format;
  f.HierarchyLevel4UsbMapping = -1;
  return f;
}

// A repeated group /G/W (index field K) with a field of two rows whose
// Kennzahl depends on the key K.
struct TableSet {
  DatenartBeschreibung k = header(true);
  // A parent has to come before its children, and the row with a null path ends the table. New
  // rows therefore go in before the last one.
  std::vector<ContainerBeschreibung> container = {
      {"/G", 1, "", 5, "", nullptr},
      {"/G/W", 3, "K", -1, "", kAnnotationen},
      {nullptr, 0, nullptr, -1, nullptr, nullptr}};
  std::vector<FeldBeschreibung> fields = [] {
    std::vector<FeldBeschreibung> f = {
        feld(0, "K", "/G/W/K", 1, 8, &kSchluesselFormat),
        feld(1, "F", "/G/W/F", 2, 1, &kText),
        feld(2, nullptr, nullptr, 0, 0, nullptr)};
    // The key field is given by path and resolved to the field K. The counts must agree with the
    // lists they belong to; a count of 1 with a null list makes the build fail.
    f[1].IndexFieldRequired4SbKzQuery = "/G/W/K";
    f[1].anzahlSbKz = 1;
    f[1].sbKz = kSbKz;
    f[1].anzahlSbKzRepetition1 = 1;
    f[1].SbKzRepetition1 = kThirdLevel;
    return f;
  }();
  // "1,x,2" yields the indices (1, 2), because the piece x drops out. Number 9 belongs to no
  // field, so that reference yields nothing.
  std::vector<RegelFeldReferenz> references = {{1, "1,x,2", -1, "", nullptr},
                                               {9, "1", -1, "", nullptr}};
  // RefFelder of the first rule stays null here and is filled in by baue().
  std::vector<RegelBeschreibung> regeln = {
      {"R", "/G/W/R", "1", "Text", "Fehler", 2, nullptr, "F", nullptr},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
       nullptr}};

  // Sets the reference pointer at each build, so it follows the current storage of `references`.
  // Only the first rule is patched; further rules must bring their own pointer. The two lists of
  // tables are locals that end with this call, while the tables they point to live on in the
  // TableSet. The model can be neither copied nor moved, so it is returned as a temporary built
  // directly in the caller's variable.
  MetaDatenartVZApp baue(ITableCache* cache = nullptr) {
    regeln[0].RefFelder = references.data();
    const FeldBeschreibung* const feldTabellen[] = {fields.data(), nullptr};
    const RegelBeschreibung* const regelTabellen[] = {regeln.data(), nullptr};
    return MetaDatenartVZApp(k, feldTabellen, regelTabellen, container.data(),
                             cache);
  }
};

TEST(MetaDatenartVZAppTest, BuildsContainersFieldsAndRulesOfTheTables) {
  TableSet t;
  const MetaDatenartVZApp app = t.baue();
  EXPECT_EQ(app.getName(), "app_T_2018_46.0.1");
  const MetaContainer& group = *app.getContainer("/G/W");
  // The limits run from the outermost container inwards: 1 from /G, then 3 from /G/W.
  EXPECT_THAT(group.getMaxIndices(), ElementsAre(1, 3));
  ASSERT_EQ(group.getIndexFelder().size(), 1u);
  EXPECT_EQ(group.getIndexFelder().front(), app.getFeld("K"));
  EXPECT_EQ(group.getFelder().size(), 2u);
  // "G" has no leading slash and is found by name, which works for top-level containers only; /G/W
  // needs its path.
  EXPECT_EQ(boost::any_cast<int32_t>(app.getContainer("G")->getWert("MaxUSB")),
            5);
  EXPECT_TRUE(boost::any_cast<bool>(app.getWert("IndexFields")));
  // The field adds its own two rows as the last level behind the limits of its container.
  EXPECT_THAT(app.getFeld("F")->getMaxIndices(), ElementsAre(1, 3, 2));

  // Kennzahl by key value: the key's position replaces its level, the
  // level listed in SbKzRepetition1 counts as 1.
  const IMetaFeld& f = *app.getFeld("F");
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(
                f.getWert("IndexFieldRequired4SbKzQuery")),
            app.getFeld("K"));
  // Key "2" stands at position 2 and row 2 counts as 1, so the lookup meets the entry {2, 1}. The
  // next call uses other repetitions and still meets the same entry.
  EXPECT_EQ(f.getSbKzZweiterCode({1, 3, 2}, "2"), "17");
  EXPECT_EQ(f.getSbKzErsterCode({1, 1, 1}, "2"), "50");
  // Three ways to get an empty code: key "1" is known but its position 1 has no entry, key "9" is
  // not in the enumeration, and index 4 exceeds the limit 3 of /G/W.
  EXPECT_EQ(f.getSbKzZweiterCode({1, 3, 2}, "1"), "");
  EXPECT_EQ(f.getSbKzZweiterCode({1, 3, 2}, "9"), "");
  EXPECT_EQ(f.getSbKzZweiterCode({1, 4, 2}, "2"), "");

  // Unknown field numbers and index pieces that are no numbers are skipped.
  const IMetaRegel& regel = *app.getRegel("R");
  ASSERT_EQ(regel.getReferenzierteIdentifier().size(), 1u);
  const RtInternalIdentifier& id = **regel.getReferenzierteIdentifier().begin();
  EXPECT_EQ(id.getName(), "F");
  EXPECT_THAT(id.getIndices(), ElementsAre(1, 2));
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(regel.getWert("Fehlerfeld")),
            app.getFeld("F"));
  EXPECT_THAT([&] { regel.getWert("RegelListe"); },
              ThrowsMessage<SchluesselNichtDefiniertException>(
                  HasSubstr("RegelListe")));
}

TEST(MetaDatenartVZAppTest, LooksUpAnnotations) {
  TableSet t;
  const MetaDatenartVZApp app = t.baue();
  const IMetaContainer& group = *app.getContainer("/G/W");
  EXPECT_EQ(boost::any_cast<std::string>(
                group.getWertParams("Annotation", {std::string("Hinweis")})),
            "wichtig");
  // A null value is answered as an empty string, whereas the missing name below gives an empty
  // any. Callers must test for empty before they cast.
  EXPECT_EQ(boost::any_cast<std::string>(
                group.getWertParams("Annotation", {std::string("Leer")})),
            "");
  EXPECT_TRUE(
      group.getWertParams("Annotation", {std::string("Fehlt")}).empty());
  EXPECT_THAT(
      [&] { group.getWertParams("Annotation", {}); },
      ThrowsMessage<std::runtime_error>(
          StrEq("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter "
                "muss 1 sein")));
  // The count is right here but the type is not: an int instead of a std::string, which is
  // reported with a different message.
  EXPECT_THAT([&] { group.getWertParams("Annotation", {1}); },
              ThrowsMessage<std::runtime_error>(HasSubstr("Annotation key")));
  const auto alle = boost::any_cast<std::map<std::string, std::string>>(
      app.getWertParams("ALL_AnnotatedEntities", {std::string("Hinweis")}));
  EXPECT_EQ(alle, (std::map<std::string, std::string>{{"/G/W", "wichtig"}}));
  // A name that no entity carries gives an empty any, not an empty map.
  EXPECT_TRUE(
      app.getWertParams("ALL_AnnotatedEntities", {std::string("x")}).empty());
}

TEST(MetaDatenartVZAppTest, FieldRecordsAgreeWithTheFacade) {
  TableSet t;
  // K becomes an index field and F does not, so the comparison of the flag below sees both values.
  // Likewise K gets the mapping level -2 while F keeps -1.
  t.fields[0].IndexField = true;
  t.fields[0].HierarchyLevel4UsbMapping = -2;
  const MetaDatenartVZApp app = t.baue();
  const IMetaDataValidierung& meta = app.getMetaDataValidierung();
  ASSERT_EQ(meta.getFieldRunInfos().size(), 2u);
  for (const char* name : {"K", "F"}) {
    SCOPED_TRACE(name);
    const FieldRunInfo* info = meta.getFieldRunInfo(name);
    ASSERT_NE(info, nullptr);
    // Path and unique name must lead to the same record, and its index is its position in
    // getFieldRunInfos().
    EXPECT_EQ(meta.getFieldRunInfo(meta.getPfadName(name)), info);
    EXPECT_EQ(&meta.getFieldRunInfos()[info->index], info);
    EXPECT_EQ(info->feld, meta.getMetaFeld(name));
    EXPECT_EQ(info->uniqueName, name);
    EXPECT_EQ(info->pathName, meta.getPfadName(name));
    EXPECT_EQ(info->abschnitt, "G");
    // Compared by address: the record points at the facade's own limits instead of holding a copy.
    EXPECT_EQ(info->maxIndices, &meta.getMaxIndicesFeld(name));
    EXPECT_EQ(info->maxUsb, meta.getMaxUsb(name));
    EXPECT_EQ(info->format, meta.getFormatDefinition(name));
    EXPECT_EQ(info->indexField, meta.isIndexFeld(name));
    EXPECT_FALSE(info->withoutValueCheck);
  }
  EXPECT_FALSE(meta.getFieldRunInfo("K")->usbMapping);
  EXPECT_TRUE(meta.getFieldRunInfo("F")->usbMapping);
  // Containers and unknown names have none; a path is no unique name.
  for (const char* name : {"/G/W", "G", "X", "/G/W/X", "G/W/K", ""}) {
    EXPECT_EQ(meta.getFieldRunInfo(name), nullptr) << name;
  }
}

// "Pflichtfeld" and "VordruckPflichtfeld" answer whether every row is
// mandatory; the property map keeps the row lists.
TEST(MetaDatenartVZAppTest, MandatoryKeysAnswerWhetherEveryRowIsMandatory) {
  struct Case {
    std::vector<int32_t> rows;
    bool everyRow;
  };
  // A 0 in the list, at any position, stands for every row. {1, 2} names both rows of F and still
  // answers false, so the listed rows are not counted against the row limit.
  for (const Case& c : {Case{{1, 2}, false}, Case{{0}, true},
                           Case{{2, 0}, true}, Case{{}, false}}) {
    SCOPED_TRACE(::testing::PrintToString(c.rows));
    TableSet t;
    FeldBeschreibung& f = t.fields[1];
    // The table takes the pointer of c.rows, which stays valid because the case lives as long as
    // the model in this iteration.
    f.anzahlPflichtfeld = static_cast<int32_t>(c.rows.size());
    f.Pflichtfeld = c.rows.data();
    f.anzahlVordruckPflichtfeld = f.anzahlPflichtfeld;
    f.VordruckPflichtfeld = f.Pflichtfeld;
    const MetaDatenartVZApp app = t.baue();
    const IMetaFeld& feld = *app.getFeld("F");
    for (const char* key : {"Pflichtfeld", "VordruckPflichtfeld"}) {
      SCOPED_TRACE(key);
      EXPECT_EQ(boost::any_cast<bool>(feld.getWert(key)), c.everyRow);
      EXPECT_EQ(
          boost::any_cast<std::vector<int32_t>>(feld.getProperties().at(key)),
          c.rows);
    }
  }
}

TEST(MetaDatenartVZAppTest, SortedDataChecksItsParameters) {
  TableSet t;
  const MetaDatenartVZApp app = t.baue();
  DatenImpl daten;
  ErgebnisFacade ergebnis;
  // The parameters travel as boost::any, which matches the exact type only. The objects are
  // therefore passed as interface pointers, and the null logger further down needs its cast.
  IDaten* d = &daten;
  IErgebnis* e = &ergebnis;
  const struct {
    MetaParameter parameter;
    const char* text;
  } cases[] = {
      {{d}, "at least 2 parameters"},
      {{e, e}, "The first parameter"},
      {{d, d}, "The second parameter"},
      {{d, e, e}, "The third parameter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT([&] { app.getWertParams("SortedData", c.parameter); },
                ThrowsMessage<std::runtime_error>(HasSubstr(c.text)));
  }
  // Without sort information the given data comes back itself.
  EXPECT_EQ(boost::any_cast<IDaten*>(app.getWertParams(
                "SortedData", {d, e, static_cast<ILogger*>(nullptr)})),
            d);
}

// The instances a partial run takes in for the rules reading a field: the
// shared container levels and Untersachbereich kept, the rest any instance.
TEST(MetaDatenartVZAppTest, DependentInstancesComeFromTheRulesReadingAField) {
  TableSet t;
  // /H shares no container level with /G, and its MaxUSB is -1 where /G has 5.
  t.container.insert(t.container.end() - 1, {"/H", 1, "", -1, "", nullptr});
  t.fields.insert(t.fields.end() - 1, feld(3, "H", "/H/H", 1, 1, &kText));
  const std::vector<RegelFeldReferenz> both = {{1, "1,1,1", -1, "", nullptr},
                                                {3, "1,1", -1, "", nullptr}};
  // Inserted before the closing row and behind R, which has to remain the first rule because
  // baue() patches that one. Q reads both F and H, so it links the two fields.
  t.regeln.insert(t.regeln.end() - 1, {"Q", "/H/Q", "2", "Text", "Fehler", 2,
                                       both.data(), "H", nullptr});
  const MetaDatenartVZApp app = t.baue();
  const IMetaDataValidierung& meta = app.getMetaDataValidierung();
  using ValueSet = std::set<RtInternalIdentifier>;
  // F(1, 2, 1) keeps the levels of /G and /G/W, and its row becomes 0, meaning any. H shares no
  // level with it, so both of its indices become 0.
  EXPECT_EQ(
      meta.getAbhaengigeIdentifier({RtInternalIdentifier("F", {1, 2, 1}, 4)}),
      (ValueSet{RtInternalIdentifier("F", {1, 2, 0}, 4),
             RtInternalIdentifier("H", {0, 0}, kKeinUsb)}));
  // In the other direction F is open at every level, and its Untersachbereich becomes 0 as well,
  // since H has none to pass on.
  EXPECT_EQ(meta.getAbhaengigeIdentifier(
                {RtInternalIdentifier("H", {1, 1}, kKeinUsb)}),
            (ValueSet{RtInternalIdentifier("F", {0, 0, 0}, 0),
                   RtInternalIdentifier("H", {1, 0}, kKeinUsb)}));
  // No rule refers to K, so there is nothing to take in.
  EXPECT_TRUE(
      meta.getAbhaengigeIdentifier({RtInternalIdentifier("K", {1, 1, 1}, 4)})
          .empty());
}

TEST(MetaDatenartVZAppTest, NamesItselfByAppVersionWhenNotYearBased) {
  TableSet t;
  t.k = header(false);
  const MetaDatenartVZApp app = t.baue();
  EXPECT_EQ(app.getName(), "app_T_7_46.0.1");
  // The header still holds 2018, but a model that is not year based answers the default year.
  EXPECT_EQ(app.getMetaDataValidierung().getVZJahr(), 2000);
}

// The formats see the model: a table enumeration takes its table from the
// model's cache, the zero of a number follows the model's separator unless
// the display settings give another.
TEST(MetaDatenartVZAppTest, FormatsReadTheModelsTableCacheAndSeparator) {
  // The packed tables, the entry list and the cache are declared ahead of the model and outlive
  // it: the cache is given a raw pointer to the list, and the model does not own the cache.
  const std::vector<testing::PackedTable> packed = {
      testing::pack("Schluessel", "Wert,Wert_Display\n1,eins\n2,zwei\n")};
  const std::vector<CompressedTable> list = testing::entries(packed);
  CompressedTableCache cache(list.data());
  const FormatSatzTabellenEnumeration table{"", "Schluessel", "Wert",
                                              nullptr};
  const FormatSatzZahl cent{false, true, false, 12, 2, -1, -1, 1,
                            -1, 16, 1, "", ""};
  TableSet t;
  // Type and record are always changed together, because the format pointer carries no type of its
  // own: 9 goes with the table enumeration, 0 with the number.
  t.fields[0].formatTyp = 9;
  t.fields[0].format = &table;
  t.fields[1].formatTyp = 0;
  t.fields[1].format = &cent;
  const MetaDatenartVZApp app = t.baue(&cache);
  EXPECT_EQ(app.getTableCache(), &cache);
  // The texts shown come from the column Wert_Display, not from the stored values 1 and 2.
  EXPECT_THAT(boost::any_cast<std::vector<std::string>>(
                  app.getFeld("K")->getWert("EnumerationOberflaechenwerte")),
              ElementsAre("eins", "zwei"));

  const IMetaDataValidierung& meta = app.getMetaDataValidierung();
  DarstellungsInformation dot;
  dot.setWert("DezimalTrenner", ".");
  const IFormatDefinition& number = *meta.getFormatDefinition("F");
  // Empty display settings fall back on the header's comma; the explicit "." wins over it. An
  // enumeration has no zero, so it answers an empty text.
  EXPECT_EQ(number.getNullwert(&meta, DarstellungsInformation()), "0,00");
  EXPECT_EQ(number.getNullwert(&meta, dot), "0.00");
  EXPECT_EQ(meta.getFormatDefinition("K")->getNullwert(&meta, dot), "");

  // The table is needed while the format is being built, so a missing cache already fails in the
  // constructor and not at the first query.
  EXPECT_THAT([&] { t.baue(); }, ThrowsMessage<std::runtime_error>(
                                     HasSubstr("ITableCache")));
}

// Tables that do not fit together: the error names the offending key.
struct BrokenTable {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything; each works on the
  // fresh TableSet of its own test.
  void (*corrupt)(TableSet&);
  const char* message;
};

class BrokenTableTest : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenTableTest, ThrowsNamingTheKey) {
  TableSet t;
  GetParam().corrupt(t);
  EXPECT_THAT([&] { t.baue(); },
              ThrowsMessage<std::runtime_error>(HasSubstr(GetParam().message)));
}

// Swapping the first two rows puts /G/W ahead of its parent. The duplicate arises by giving F the
// unique name of K. The last two cases concern SbKz: level 5 for a field with three levels, and a
// null list although the count still says 1.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTableTest,
    ::testing::Values(
        BrokenTable{
            "ChildBeforeParent",
            [](TableSet& t) { std::swap(t.container[0], t.container[1]); },
            "Der Container </G> von </G/W> ist nicht vorher definiert"},
        BrokenTable{"FieldWithoutContainer",
                       [](TableSet& t) { t.fields[1].PfadName = "/G/X/F"; },
                       "Der Container des Feldes </G/X/F> ist nicht definiert"},
        BrokenTable{"RuleWithoutContainer",
                       [](TableSet& t) { t.regeln[0].PfadName = "/H/R"; },
                       "Der Container der Regel </H/R> ist nicht definiert"},
        BrokenTable{"DuplicateField",
                       [](TableSet& t) { t.fields[1].UniqueName = "K"; },
                       "Das Feld <K> ist doppelt"},
        BrokenTable{
            "RepetitionBeyondLevels",
            [](TableSet& t) { t.fields[1].SbKzRepetition1 = kTooDeep; },
            "SbKzRepetition1 des Feldes <F>"},
        BrokenTable{"SbKzEntriesMissing",
                       [](TableSet& t) { t.fields[1].sbKz = nullptr; },
                       "Die SbKz-Eintraege des Feldes <F> fehlen"}),
    [](const auto& info) { return std::string(info.param.name); });

// The condition leaves the middle level of X open with 0, and the -1 in the pattern of Y runs over
// the range found there. From 7 and 3 it covers 3 to 7, including 4, 5 and 6, which no given
// identifier has.
TEST(AdditivPflichtfeldTest, IteratesTheWildcardLevelOverTheGivenIndices) {
  const AdditivPflichtfeldDefinition row(
      nullptr, parsePatternListe("X[-1][1,0,1];;"),
      parsePatternListe("Y[-1][1,-1,1]"), "0-0", "0-0");
  std::set<RtInternalIdentifier> mandatory;
  row.collectMandatoryFields({RtInternalIdentifier("X", {1, 7, 1}, 2),
                                RtInternalIdentifier("X", {1, 3, 1}, 2)},
                               2, mandatory);
  std::vector<int32_t> middle;
  // The given order 7, 3 does not matter: the std::set hands the results out sorted, which the
  // ordered comparison below relies on.
  for (const RtInternalIdentifier& id : mandatory) {
    EXPECT_EQ(id.getName(), "Y");
    EXPECT_EQ(id.getUsb(), 2);
    middle.push_back(id.getIndices()[1]);
  }
  EXPECT_THAT(middle, ElementsAre(3, 4, 5, 6, 7));
  // An identifier no condition covers: nothing.
  mandatory.clear();
  row.collectMandatoryFields({RtInternalIdentifier("Z", {1, 3, 1}, 2)}, 2,
                               mandatory);
  EXPECT_TRUE(mandatory.empty());
  // An empty text gives the same pair as "0-0".
  EXPECT_EQ(parseRangeText("2-5"), std::make_pair(2, 5));
  EXPECT_EQ(parseRangeText(""), std::make_pair(0, 0));
}

}  // namespace
}  // namespace velkarrules_46_0

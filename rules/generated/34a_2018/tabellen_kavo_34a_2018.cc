/*
 * Supplies the constant tables that describe the 2018 annex 34a for validation: value formats,
 * fields, sections and rules with their messages. A field row points at its format and, where it
 * has one, its Sachbereich and Kennzahl entry; a rule row points at the list of field numbers it
 * reads, so numbers, counts and pointers must change together. The sections 34a_EM and 34a_EF
 * mirror each other with separate field names, one per person. The header record and the
 * null-terminated table lists gather the tables, while two functions build the additional
 * mandatory-field rows and the set of permitted characters on request.
 */
#include "rules/generated/34a_2018/tabellen_kavo_34a_2018.h"

#include "rules/fieldtypes/format_definition.h"

namespace kavo_34a_2018 {

using velkarrules_46_0::AdditivPflichtfeldDefinition;
using velkarrules_46_0::AdditivPflichtfelder;
using velkarrules_46_0::ContainerBeschreibung;
using velkarrules_46_0::DatenartBeschreibung;
using velkarrules_46_0::ErlaubteZeichen;
using velkarrules_46_0::FeldBeschreibung;
using velkarrules_46_0::FormatSatzDatum;
using velkarrules_46_0::FormatSatzEnumeration;
using velkarrules_46_0::FormatSatzJa;
using velkarrules_46_0::FormatSatzJaNein;
using velkarrules_46_0::FormatSatzString;
using velkarrules_46_0::FormatSatzVordefiniert;
using velkarrules_46_0::FormatSatzZahl;
using velkarrules_46_0::IMetaDataValidierung;
using velkarrules_46_0::RegelBeschreibung;
using velkarrules_46_0::RegelFeldReferenz;
using velkarrules_46_0::SbKzEintrag;
using velkarrules_46_0::SortInfoEntry;
using velkarrules_46_0::parsePatternListe;

namespace {

// The closing nullptr is needed because kHeader receives this array as a bare pointer with no
// length beside it. A further condition has to be inserted before that nullptr.
const char* const kApplikationsBedingungen[] = {"Bescheid_gewuenscht", nullptr};
// There is no sort entry here, just the closing row of two null pointers. The array still has to
// exist, since kHeader takes a pointer without a count, and a real entry would go in front of this
// row.
const SortInfoEntry kSortInfo[] = {{nullptr, nullptr}};

// Number formats: Vorzeichen, NullErlaubt, FuehrendeNullen, Vorkommastellen,
// Nachkommastellen, MaxNachkommastellen, checked and reported minimum
// length, checked and reported maximum length, money flag, minimum and
// maximum value.
const FormatSatzZahl kZ1 = {true, true, false, 12, 0, 0, -1, 1, -1, 13, 1, "", ""};
// Differs from kZ1 in refusing a sign, which is why the reported maximum length drops from 13 to
// 12: twelve digits before the decimal point, none after it. Zero stays allowed. Fields with this
// format carry the letter U in kFelder, such as 2910101, where 0 and 250 fit the format and -250
// does not.
const FormatSatzZahl kZ2 = {false, true, false, 12, 0, 0, -1, 1, -1, 12, 1, "", ""};
// The same as kZ2 except that zero is not allowed. It belongs to the amounts 2912401, 2910241 and
// 2910251 and their 292 counterparts, which carry the letter G in kFelder. These fields are
// optional, so somebody with nothing to declare leaves them blank instead of entering 0.
const FormatSatzZahl kZ3 = {false, false, false, 12, 0, 0, -1, 1, -1, 12, 1, "", ""};

// Text formats: checked minimum and maximum length, reported minimum and
// maximum length, pattern, error text, line breaks, no value validation.
const FormatSatzString kS1 = {-1, 999, 1, 999, "", "", false, false};
// Limits the Betriebsbezeichnung and the names of the receiving persons to 33 characters. The
// checked minimum is -1 while the reported minimum is 1, so the two pairs of numbers are not
// copies of each other and have to be maintained separately.
const FormatSatzString kS2 = {-1, 33, 1, 33, "", "", false, false};
// Format of ordNrArt. The pattern admits S for an existing Steuernummer and O for a new admission,
// and the rules on ordNrArt and StNr build on that choice. The error text is made of adjacent
// literals which the compiler joins, so each piece before the last has to end with its own space.
// '$Feld$' is a placeholder for the field.
const FormatSatzString kS3 = {
    -1, 1, 1, 1, "S|O",
    "Aktuell werden nur die Werte \"S\" für Steuernummer und \"O\" für "
    "Ordnungsbegriff (Beantragung neuer Steuernummer, sogenannte Neuaufnahme) "
    "im Feld '$Feld$' unterstützt.",
    false, false};
// Format of unterfallart. Length and pattern together leave exactly one value, 13. The pattern is
// a string, so a change of the value also means changing the number quoted in the error text and,
// if it gets longer or shorter, the four lengths.
const FormatSatzString kS4 = {
    2, 2, 2, 2, "13",
    "Bei der Begünstigung des entnommenen Gewinns (§ 34 a EStG) ist die "
    "Unterfallart 13 im Feld '$Feld$' anzugeben.",
    false, false};
// Format of Erstelldatum, which is held as text and not as a FormatSatzDatum. The pattern reads
// four year digits, then a month from 01 to 12, then a day from 01 to 31. For example, the month
// part 06 matches 0[1-9] and 12 matches 1[0-2], while 13 matches neither branch. The alternatives
// cover exactly eight digits, in line with the fixed length of 8. The doubled backslash is C++
// escaping for a single one in the pattern.
const FormatSatzString kS5 = {
    8, 8, 8, 8,
    "\\d{4}((0[1-9])|(1[0-2]))((3[0-1])|(2[0-9])|(1[0-9])|(0[1-9]))",
    "Das Erstelldatum ist im Feld '$Feld$' als gültiges 8-stelliges Datum im "
    "Format JJJJMMTT anzugeben.",
    false, false};
// Format of Erstellzeit. The checked length is wide, up to 999, so it is the pattern that
// describes the six digits: an hour from 00 to 23, then two groups from 00 to 59. Thus 235959
// fits, while 240000 does not, because after a leading 2 the second digit may go no higher than 3.
// The reported length of 6 is what a user interface would be told.
const FormatSatzString kS6 = {
    -1, 999, 6, 6, "(2[0-3]|[0-1][0-9])([0-5][0-9]){2}",
    "Die Erstellzeit ist im Feld '$Feld$' als gültige 6-stellige Zeitangabe "
    "im Format hhmmss anzugeben.",
    false, false};
// Format of Zeitraum. The pattern accepts a run of digits of any length, and it is the checked
// length of 4 that turns this into a four-digit year. Both parts are needed. Whether the year is
// the right one is not decided here but is the subject of the rule Vorsatzdaten_Zeitraum_VZ.
const FormatSatzString kS7 = {
    4, 4, 4, 4, "[0-9]+",
    "Der Veranlagungszeitraum ist im Feld '$Feld$' als 4-stellige Jahreszahl "
    "im Format JJJJ anzugeben.",
    false, false};
// Limits AbsName, the sender's name, to 45 characters. The empty pattern and empty error text mean
// that this format brings no wording of its own, unlike kS3 to kS7.
const FormatSatzString kS8 = {-1, 45, 1, 45, "", "", false, false};
// Limits AbsStr, the sender's street, to 30 characters. The sender fields each have their own
// format because their maximum lengths differ: 45, 30, 5 and 29.
const FormatSatzString kS9 = {-1, 30, 1, 30, "", "", false, false};
// Format of AbsPlz. It is text and not a number so that a leading zero survives: 01234 has five
// characters, whereas the number 1234 would have four. Foreign postcodes do not fit five digits;
// the error text asks for them to be written into the place instead, which works because AbsPlz is
// optional in kFelder while AbsOrt is mandatory.
const FormatSatzString kS10 = {
    -1, 5, 5, 5, "[0-9]{5}",
    "Die Angabe der Absenderangabe \"Postleitzahl\"  im Feld '$Feld$' ist "
    "5-stellig numerisch vorzunehmen. Bei Auslandspostleitzahlen lassen Sie "
    "bitte ggf. die Angabe der Postleitzahl in diesem Feld weg und nehmen Sie "
    "die Postleitzahl in die Angabe des Absenderortes mit auf.",
    false, false};
// Limits AbsOrt to 29 characters. A foreign postcode moved here on the advice of the kS10 error
// text counts towards that limit together with the name of the place.
const FormatSatzString kS11 = {-1, 29, 1, 29, "", "", false, false};

// Used for the transfer dates 2910172 and 2920172, which are written day first with dots, in
// contrast to the year-first digits of Erstelldatum. In kFelder the number in front of the format
// pointer goes with the type of the format: 2 for this one, 0 for numbers, 1 for text. A row that
// is given another format type needs that number changed too.
const FormatSatzDatum kD1 = {"dd.MM.yyyy", true, 0};
// A yes field has a single permitted value, 1, and there is no value for no. Leaving the field
// blank is the way to not declare it, which is why the texts of these fields end in "(1 = Ja)".
// Rows with this format carry the number 4 in kFelder.
const FormatSatzJa kJ1 = {"1"};
// Unlike kJ1 this format has a value for each answer, 1 and 2, so a blank field can be told apart
// from a no. It is used for 0100076 and goes with the number 5 in kFelder.
const FormatSatzJaNein kJN1 = {"1", "2"};

// The minimum and maximum length are equal, so the IDNr has exactly 11 characters. The type is
// selected by the name string, not by a pattern. The same format serves the receiving persons
// 2910192 and 2920192 as well as ID and IDEhefrau; these rows carry the number 6 in kFelder.
const FormatSatzVordefiniert kV1 = {11, 11, "IDNr"};
// Fixes StNr at 13 characters. The field is optional in kFelder, because a new admission has no
// Steuernummer yet; the two rules that read ordNrArt and StNr together decide when it has to be
// present or absent.
const FormatSatzVordefiniert kV2 = {13, 13, "Steuernummer"};
// Used by the last real row of kFelder, Bundesfinanzamtsnummer, with a fixed length of 4. That row
// is the one field in the table whose TransientField flag is true.
const FormatSatzVordefiniert kV3 = {4, 4, "Bundesfinanzamtsnummer"};

// Values and texts are matched by position, so this array and kE1Texte must keep the same order
// and the same number of entries. The order here is 2, 1, 3, not ascending: position 0 gives 2 and
// "Gewerbebetrieb", which agrees with "2 = Gewerbebetrieb" in the text of field 2910041. Sorting
// one array alone would silently swap the meanings of 1 and 2.
const char* const kE1Werte[] = {"2", "1", "3", nullptr};
// Ends with nullptr at the same position as kE1Werte, because neither array is passed on with a
// length.
const char* const kE1Texte[] = {"Gewerbebetrieb", "Land- und Forstwirtschaft",
                                "Selbständige Arbeit", nullptr};
// Ties the error text to the two parallel arrays. Both persons use this one record, for 2910041
// and 2920041, so a change to the Einkunftsart values affects both sections at once. The number
// that goes with it in kFelder is 7.
const FormatSatzEnumeration kE1 = {
    "Das Feld '$Feld$' enthält einen ungültigen Wert.", kE1Werte, kE1Texte,
    nullptr, nullptr, ""};
// The choice matters beyond the field itself: value 1 stands for § 6 Absatz 3 EStG, the case in
// which the rule messages ask for the names of the receiving persons, while value 2 stands for §
// 24 UmwStG.
const char* const kE2Werte[] = {"1", "2", nullptr};
// Has to stay in step with kE2Werte, position by position. The field's own text ends in a colon
// and lists no numbers, so these strings are what explains 1 and 2.
const char* const kE2Texte[] = {"§ 6 Absatz 3 EStG", "§ 24 UmwStG", nullptr};
// The permitted values are repeated in the wording of the message. Adding a third entry to the
// arrays therefore also means editing this sentence, or users would be told that 1 and 2 are the
// only choices.
const FormatSatzEnumeration kE2 = {
    "Bitte wählen Sie im Feld '$Feld$' einen zulässigen Wert aus. Es sind die "
    "Werte \"1\" und \"2\" erlaubt.",
    kE2Werte, kE2Texte, nullptr, nullptr, ""};
// The entry is the string 01, with its leading zero. A plain 1 is a different string and not in
// the list. The list has one entry, so vorgang is in effect fixed for this annex.
const char* const kE3Werte[] = {"01", nullptr};
// One text for the one value, followed by the same nullptr ending as in kE3Werte.
const char* const kE3Texte[] = {"Veranlagung", nullptr};
// The message names the value 01 literally, as the kS4 message does with 13. Although one value is
// left to choose, vorgang is modelled as an enumeration and unterfallart as a pattern, so their
// rows in kFelder carry 7 and 1.
const FormatSatzEnumeration kE3 = {
    "Bei der Begünstigung des entnommenen Gewinns (§ 34 a EStG) ist der "
    "Vorgang \"01\" im Feld '$Feld$' zu verwenden.",
    kE3Werte, kE3Texte, nullptr, nullptr, ""};

// Mandatory in every row.
const int32_t kZeileAlle[] = {0};

// Sachbereich and Kennzahl of the fields that have them.
const SbKzEintrag kSbKz_2910041[] = {{{-1, -1, -1, -1, -1}, "20", "11"}};
// The number in the array name is the field it belongs to, and the kFelder row of that field holds
// a count of 1 and a pointer to the array. Nothing but the name shows the pairing, so a wrong
// pointer in kFelder would compile and give the field a foreign Kennzahl. Fields without an entry,
// such as the name 2910001, have count 0 and nullptr instead.
const SbKzEintrag kSbKz_2910051[] = {{{-1, -1, -1, -1, -1}, "20", "10"}};
const SbKzEintrag kSbKz_2910061[] = {{{-1, -1, -1, -1, -1}, "20", "20"}};
const SbKzEintrag kSbKz_2910071[] = {{{-1, -1, -1, -1, -1}, "20", "21"}};
const SbKzEintrag kSbKz_2910081[] = {{{-1, -1, -1, -1, -1}, "20", "22"}};
const SbKzEintrag kSbKz_2910091[] = {{{-1, -1, -1, -1, -1}, "20", "23"}};
const SbKzEintrag kSbKz_2910101[] = {{{-1, -1, -1, -1, -1}, "20", "24"}};
const SbKzEintrag kSbKz_2910111[] = {{{-1, -1, -1, -1, -1}, "20", "25"}};
const SbKzEintrag kSbKz_2910121[] = {{{-1, -1, -1, -1, -1}, "20", "26"}};
const SbKzEintrag kSbKz_2910131[] = {{{-1, -1, -1, -1, -1}, "20", "27"}};
const SbKzEintrag kSbKz_2910141[] = {{{-1, -1, -1, -1, -1}, "20", "30"}};
const SbKzEintrag kSbKz_2910151[] = {{{-1, -1, -1, -1, -1}, "20", "31"}};
const SbKzEintrag kSbKz_2910171[] = {{{-1, -1, -1, -1, -1}, "20", "35"}};
const SbKzEintrag kSbKz_2910172[] = {{{-1, -1, -1, -1, -1}, "20", "14"}};
const SbKzEintrag kSbKz_2910191[] = {{{-1, -1, -1, -1, -1}, "20", "34"}};
const SbKzEintrag kSbKz_2910201[] = {{{-1, -1, -1, -1, -1}, "20", "34"}};
const SbKzEintrag kSbKz_2910211[] = {{{-1, -1, -1, -1, -1}, "20", "34"}};
const SbKzEintrag kSbKz_2910221[] = {{{-1, -1, -1, -1, -1}, "20", "33"}};
// The first of the five numbers is 1 here and not -1. The field 2910182 is also the one with a
// Kennzahl in its section that may occur up to 20 times, once per receiving person. Its companion
// 2910192, the identification number, repeats up to 20 times as well but has no Kennzahl, so its
// kFelder row holds count 0 and nullptr.
const SbKzEintrag kSbKz_2910182[] = {{{1, -1, -1, -1, -1}, "20", "40"}};
// The fourth holder of Kennzahl 34. It stands apart from the other three because the arrays follow
// the order of kFelder, where 2912201 comes after the repeating fields.
const SbKzEintrag kSbKz_2912201[] = {{{-1, -1, -1, -1, -1}, "20", "34"}};
const SbKzEintrag kSbKz_2912401[] = {{{-1, -1, -1, -1, -1}, "20", "38"}};
const SbKzEintrag kSbKz_2910241[] = {{{-1, -1, -1, -1, -1}, "20", "36"}};
const SbKzEintrag kSbKz_2910251[] = {{{-1, -1, -1, -1, -1}, "20", "37"}};
// The entries of the second person start here. They repeat the Kennzahlen of the 291 fields, and
// the Sachbereich keeps the two apart: 2910041 is 20 and 11, 2920041 is 30 and 11. Changing a
// Kennzahl for one person normally calls for the same change in the twin entry.
const SbKzEintrag kSbKz_2920041[] = {{{-1, -1, -1, -1, -1}, "30", "11"}};
const SbKzEintrag kSbKz_2920051[] = {{{-1, -1, -1, -1, -1}, "30", "10"}};
const SbKzEintrag kSbKz_2920061[] = {{{-1, -1, -1, -1, -1}, "30", "20"}};
const SbKzEintrag kSbKz_2920071[] = {{{-1, -1, -1, -1, -1}, "30", "21"}};
const SbKzEintrag kSbKz_2920081[] = {{{-1, -1, -1, -1, -1}, "30", "22"}};
const SbKzEintrag kSbKz_2920091[] = {{{-1, -1, -1, -1, -1}, "30", "23"}};
const SbKzEintrag kSbKz_2920101[] = {{{-1, -1, -1, -1, -1}, "30", "24"}};
const SbKzEintrag kSbKz_2920111[] = {{{-1, -1, -1, -1, -1}, "30", "25"}};
const SbKzEintrag kSbKz_2920121[] = {{{-1, -1, -1, -1, -1}, "30", "26"}};
const SbKzEintrag kSbKz_2920131[] = {{{-1, -1, -1, -1, -1}, "30", "27"}};
const SbKzEintrag kSbKz_2920141[] = {{{-1, -1, -1, -1, -1}, "30", "30"}};
const SbKzEintrag kSbKz_2920151[] = {{{-1, -1, -1, -1, -1}, "30", "31"}};
const SbKzEintrag kSbKz_2920171[] = {{{-1, -1, -1, -1, -1}, "30", "35"}};
// As in Sachbereich 20, four fields share Kennzahl 34, here 2920191, 2920201, 2920211 and 2922201.
const SbKzEintrag kSbKz_2920191[] = {{{-1, -1, -1, -1, -1}, "30", "34"}};
const SbKzEintrag kSbKz_2920201[] = {{{-1, -1, -1, -1, -1}, "30", "34"}};
const SbKzEintrag kSbKz_2920211[] = {{{-1, -1, -1, -1, -1}, "30", "34"}};
const SbKzEintrag kSbKz_2920221[] = {{{-1, -1, -1, -1, -1}, "30", "33"}};
// Has the same 1 in first place as the entry of 2910182, since 2920182 also repeats up to 20
// times.
const SbKzEintrag kSbKz_2920182[] = {{{1, -1, -1, -1, -1}, "30", "40"}};
// The date stands after the repeating names here, whereas 2910172 comes directly after 2910171.
// The same difference exists in kFelder, where 2910172 has number 23 and 2920172 has number 56.
// The two persons' tables must therefore be matched by field name, not by a constant offset.
const SbKzEintrag kSbKz_2920172[] = {{{-1, -1, -1, -1, -1}, "30", "14"}};
const SbKzEintrag kSbKz_2922201[] = {{{-1, -1, -1, -1, -1}, "30", "34"}};
const SbKzEintrag kSbKz_2922401[] = {{{-1, -1, -1, -1, -1}, "30", "38"}};
const SbKzEintrag kSbKz_2920241[] = {{{-1, -1, -1, -1, -1}, "30", "36"}};
const SbKzEintrag kSbKz_2920251[] = {{{-1, -1, -1, -1, -1}, "30", "37"}};

// Fields: Validierung, VordruckPflichtfeld, Pflichtfeld, UniqueName,
// PfadName, MaxZeile, mandatory flag, format, FormatKennzeichen,
// Sonderdruck, EingefuegtKennzeichen, ErsteSeiteFeld, VordruckZeilennummer,
// GlobalesFeld, TransientField, DruckText, OberflaechenText,
// ExplicitlyMandatory, IndexFieldRequired4SbKzQuery, IndexField,
// HierarchyLevel4UsbMapping, SbKzRepetition1, SbKz, annotations.
const FeldBeschreibung kFelder[] = {
    {0, 0, nullptr, 0, nullptr, "0100070", "/ESt1A/Allgemeine_Angaben/0100070", 1, false,
     1, &kS1, "C", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {1, 0, nullptr, 0, nullptr, "0100071", "/ESt1A/Allgemeine_Angaben/0100071", 1, false,
     1, &kS1, "C", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {2, 0, nullptr, 0, nullptr, "0100072", "/ESt1A/Allgemeine_Angaben/0100072", 1, false,
     1, &kS1, "C", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {3, 0, nullptr, 0, nullptr, "0100073", "/ESt1A/Allgemeine_Angaben/0100073", 1, false,
     1, &kS1, "C", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {4, 0, nullptr, 0, nullptr, "0100074", "/ESt1A/Allgemeine_Angaben/0100074", 1, false,
     1, &kS1, "C", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {5, 0, nullptr, 0, nullptr, "0100075", "/ESt1A/Allgemeine_Angaben/0100075", 1, false,
     1, &kS1, "C", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {6, 0, nullptr, 0, nullptr, "0100076", "/ESt1A/Allgemeine_Angaben/0100076", 1, false,
     5, &kJN1, "Y", "", "J", true, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {7, 1, kZeileAlle, 0, nullptr, "2910001", "/34a_EM/Allgemeine_Angaben/2910001", 1, false,
     1, &kS1, "C", "", "", false, "1", false,
     false, "Name",
     "Name",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {8, 0, nullptr, 0, nullptr, "2910002", "/34a_EM/Allgemeine_Angaben/2910002", 1, false,
     1, &kS1, "C", "", "", false, "2", false,
     false, "Vorname",
     "Vorname",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {9, 1, kZeileAlle, 0, nullptr, "2910041", "/34a_EM/Allgemeine_Angaben/2910041", 1, false,
     7, &kE1, "H", "", "", false, "4", false,
     false, "Einkunftsart: 1 = Land- und Forstwirtschaft; 2 = Gewerbebetrieb; 3 = Selbständige Arbeit",
     "Einkunftsart: 1 = Land- und Forstwirtschaft; 2 = Gewerbebetrieb; 3 = Selbständige Arbeit",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910041, nullptr},
    {10, 1, kZeileAlle, 0, nullptr, "2910051", "/34a_EM/Allgemeine_Angaben/2910051", 1, false,
     1, &kS2, "C", "", "", false, "5", false,
     false, "Betriebsbezeichnung",
     "Betriebsbezeichnung",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910051, nullptr},
    {11, 0, nullptr, 0, nullptr, "2910061", "/34a_EM/Beguenstigungsbetrag/2910061", 1, false,
     0, &kZ1, "N", "", "", false, "6", false,
     false, "Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums)",
     "Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910061, nullptr},
    {12, 0, nullptr, 0, nullptr, "2910071", "/34a_EM/Beguenstigungsbetrag/2910071", 1, false,
     0, &kZ2, "U", "", "", false, "7", false,
     false, "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den der Freibetrag nach § 16 Absatz 4 EStG nicht beantragt wird oder nicht zu gewähren ist (in Zeile 35 der Anlage G, in Zeile 35 der Anlage L oder in Zeile 35 der Anlage S enthalten) und übrige außerordentliche Einkünfte im Sinne des § 34 Absatz 1 EStG (in Zeile 6 enthalten)",
     "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den der Freibetrag nach § 16 Absatz 4 EStG nicht beantragt wird oder nicht zu gewähren ist (in Zeile 35 der Anlage G, in Zeile 35 der Anlage L oder in Zeile 35 der Anlage S enthalten) und übrige außerordentliche Einkünfte im Sinne des § 34 Absatz 1 EStG (in Zeile 6 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910071, nullptr},
    {13, 0, nullptr, 0, nullptr, "2910081", "/34a_EM/Beguenstigungsbetrag/2910081", 1, false,
     0, &kZ2, "U", "", "", false, "8", false,
     false, "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den § 16 Absatz 4 oder § 34 Absatz 3 EStG in Anspruch genommen wird (in Zeile 6 enthalten)",
     "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den § 16 Absatz 4 oder § 34 Absatz 3 EStG in Anspruch genommen wird (in Zeile 6 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910081, nullptr},
    {14, 0, nullptr, 0, nullptr, "2910091", "/34a_EM/Beguenstigungsbetrag/2910091", 1, false,
     0, &kZ2, "U", "", "", false, "9", false,
     false, "Steuerpflichtiger Teil der Leistungsvergütungen im Sinne des § 18 Absatz 1 Nummer 4 EStG (in Zeile 6 enthalten)",
     "Steuerpflichtiger Teil der Leistungsvergütungen im Sinne des § 18 Absatz 1 Nummer 4 EStG (in Zeile 6 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910091, nullptr},
    {15, 0, nullptr, 0, nullptr, "2910101", "/34a_EM/Beguenstigungsbetrag/2910101", 1, false,
     0, &kZ2, "U", "", "", false, "10", false,
     false, "Entnahmen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     "Entnahmen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910101, nullptr},
    {16, 0, nullptr, 0, nullptr, "2910111", "/34a_EM/Beguenstigungsbetrag/2910111", 1, false,
     0, &kZ2, "U", "", "", false, "11", false,
     false, "Einlagen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     "Einlagen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910111, nullptr},
    {17, 0, nullptr, 0, nullptr, "2910121", "/34a_EM/Beguenstigungsbetrag/2910121", 1, false,
     0, &kZ2, "U", "", "", false, "12", false,
     false, "Von dem nicht entnommenen Gewinn soll folgender Betrag ermäßigt besteuert werden",
     "Von dem nicht entnommenen Gewinn soll folgender Betrag ermäßigt besteuert werden",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910121, nullptr},
    {18, 0, nullptr, 0, nullptr, "2910131", "/34a_EM/Beguenstigungsbetrag/2910131", 1, false,
     0, &kZ2, "U", "", "", false, "13", false,
     false, "Steuerpflichtiger Gewinn (einschließlich Veräußerungsgewinn vor Abzug des Freibetrags nach § 16 Absatz 4 EStG)",
     "Steuerpflichtiger Gewinn (einschließlich Veräußerungsgewinn vor Abzug des Freibetrags nach § 16 Absatz 4 EStG)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910131, nullptr},
    {19, 0, nullptr, 0, nullptr, "2910141", "/34a_EM/Nachversteuerung/2910141", 1, false,
     0, &kZ2, "U", "", "", false, "14", false,
     false, "Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG - gegebenenfalls anteilig für diesen Betrieb - (in Zeile 10 enthalten)",
     "Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG - gegebenenfalls anteilig für diesen Betrieb - (in Zeile 10 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910141, nullptr},
    {20, 0, nullptr, 0, nullptr, "2910151", "/34a_EM/Nachversteuerung/2910151", 1, false,
     0, &kZ2, "U", "", "", false, "15", false,
     false, "Bei Antrag nach § 34a Absatz 5 Satz 2 EStG: Buchwerte von übertragenen oder überführten Wirtschaftsgütern nach § 6 Absatz 5 EStG",
     "Bei Antrag nach § 34a Absatz 5 Satz 2 EStG: Buchwerte von übertragenen oder überführten Wirtschaftsgütern nach § 6 Absatz 5 EStG",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910151, nullptr},
    {21, 0, nullptr, 0, nullptr, "2910161", "/34a_EM/Nachversteuerung/2910161", 1, false,
     1, &kS1, "C", "", "", false, "16", false,
     false, "Bezeichnung der laut Zeile 15 übertragenen oder überführten Wirtschaftsgüter, des übernehmenden Betriebs, Finanzamt und Steuernummer (Erläuterungen gegebenenfalls laut gesonderter Aufstellung)",
     "Bezeichnung der laut Zeile 15 übertragenen oder überführten Wirtschaftsgüter, des übernehmenden Betriebs, Finanzamt und Steuernummer (Erläuterungen gegebenenfalls laut gesonderter Aufstellung)",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {22, 0, nullptr, 0, nullptr, "2910171", "/34a_EM/Nachversteuerung/2910171", 1, false,
     7, &kE2, "H", "", "", false, "17", false,
     false, "Der gesamte Betrieb / der Mitunternehmeranteil wurde übertragen / zum Buchwert eingebracht nach:",
     "Der gesamte Betrieb / der Mitunternehmeranteil wurde übertragen / zum Buchwert eingebracht nach:",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910171, nullptr},
    {23, 0, nullptr, 0, nullptr, "2910172", "/34a_EM/Nachversteuerung/2910172", 1, false,
     2, &kD1, "D", "", "", false, "17", false,
     false, "Datum der Übertragung / Einbringung",
     "Datum der Übertragung / Einbringung",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910172, nullptr},
    {24, 0, nullptr, 0, nullptr, "2910191", "/34a_EM/Nachversteuerung/2910191", 1, false,
     4, &kJ1, "J", "", "", false, "20", false,
     false, "Der Betrieb / der Mitunternehmeranteil wurde veräußert oder aufgegeben (1 = Ja)",
     "Der Betrieb / der Mitunternehmeranteil wurde veräußert oder aufgegeben (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910191, nullptr},
    {25, 0, nullptr, 0, nullptr, "2910201", "/34a_EM/Nachversteuerung/2910201", 1, false,
     4, &kJ1, "J", "", "", false, "21", false,
     false, "Einbringung des Betriebs oder Mitunternehmeranteils in eine Kapitalgesellschaft oder Genossenschaft oder Formwechsel einer Personengesellschaft in eine Kapitalgesellschaft oder Genossenschaft (1 = Ja)",
     "Einbringung des Betriebs oder Mitunternehmeranteils in eine Kapitalgesellschaft oder Genossenschaft oder Formwechsel einer Personengesellschaft in eine Kapitalgesellschaft oder Genossenschaft (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910201, nullptr},
    {26, 0, nullptr, 0, nullptr, "2910211", "/34a_EM/Nachversteuerung/2910211", 1, false,
     4, &kJ1, "J", "", "", false, "23", false,
     false, "Der Gewinn wird nicht mehr nach § 4 Absatz 1 oder § 5 EStG ermittelt (1 = Ja)",
     "Der Gewinn wird nicht mehr nach § 4 Absatz 1 oder § 5 EStG ermittelt (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910211, nullptr},
    {27, 0, nullptr, 0, nullptr, "2910221", "/34a_EM/Nachversteuerung/2910221", 1, false,
     0, &kZ2, "U", "", "", false, "25", false,
     false, "Antrag auf Nachversteuerung nach § 34a Absatz 6 Satz 1 Nummer 5 EStG in Höhe von",
     "Antrag auf Nachversteuerung nach § 34a Absatz 6 Satz 1 Nummer 5 EStG in Höhe von",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910221, nullptr},
    {28, 0, nullptr, 0, nullptr, "2910182", "/34a_EM/Nachversteuerung/2910182", 20, false,
     1, &kS2, "C", "", "", false, "18", false,
     false, "In den Fällen des § 6 Absatz 3 EStG: Name der übernehmenden Person des Betriebs / Mitunternehmeranteils laut Zeile 17",
     "In den Fällen des § 6 Absatz 3 EStG: Name der übernehmenden Person des Betriebs / Mitunternehmeranteils laut Zeile 17",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910182, nullptr},
    {29, 0, nullptr, 0, nullptr, "2910192", "/34a_EM/Nachversteuerung/2910192", 20, false,
     6, &kV1, "I", "", "", false, "19", false,
     false, "Identifikationsnummer der übernehmenden Person",
     "Identifikationsnummer der übernehmenden Person",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {30, 0, nullptr, 0, nullptr, "2912201", "/34a_EM/Nachversteuerung/2912201", 1, false,
     4, &kJ1, "J", "", "", false, "22", false,
     false, "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz 3 EStG auf eine Körperschaft, Personenvereinigung oder Vermögensmasse im Sinne des § 1 Absatz 1 KStG (1 = Ja)",
     "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz 3 EStG auf eine Körperschaft, Personenvereinigung oder Vermögensmasse im Sinne des § 1 Absatz 1 KStG (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2912201, nullptr},
    {31, 0, nullptr, 0, nullptr, "2912401", "/34a_EM/Nachversteuerung/2912401", 1, false,
     0, &kZ3, "G", "", "", false, "24", false,
     false, "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz 3 EStG auf eine Mitunternehmerschaft. Höhe des nachversteuerungspflichtigen Betrages",
     "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz 3 EStG auf eine Mitunternehmerschaft. Höhe des nachversteuerungspflichtigen Betrages",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2912401, nullptr},
    {32, 0, nullptr, 0, nullptr, "2910241", "/34a_EM/Uebernahme_eines_nachversteuerungspflichtigen_Betrags/2910241", 1, false,
     0, &kZ3, "G", "", "", false, "26", false,
     false, "Auf den Betrieb / Mitunternehmeranteil laut Zeile 5 übertragener nachversteuerungspflichtiger Betrag nach § 34a Absatz 5 Satz 2 EStG",
     "Auf den Betrieb / Mitunternehmeranteil laut Zeile 5 übertragener nachversteuerungspflichtiger Betrag nach § 34a Absatz 5 Satz 2 EStG",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910241, nullptr},
    {33, 0, nullptr, 0, nullptr, "2910251", "/34a_EM/Uebernahme_eines_nachversteuerungspflichtigen_Betrags/2910251", 1, false,
     0, &kZ3, "G", "", "", false, "27", false,
     false, "Nachversteuerungspflichtiger Betrag aufgrund einer Übertragung / Einbringung eines Betriebs oder Mitunternehmeranteils nach § 34a Absatz 7 EStG",
     "Nachversteuerungspflichtiger Betrag aufgrund einer Übertragung / Einbringung eines Betriebs oder Mitunternehmeranteils nach § 34a Absatz 7 EStG",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2910251, nullptr},
    {34, 1, kZeileAlle, 0, nullptr, "2920001", "/34a_EF/Allgemeine_Angaben/2920001", 1, false,
     1, &kS1, "C", "", "", false, "1", false,
     false, "Name",
     "Name",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {35, 0, nullptr, 0, nullptr, "2920002", "/34a_EF/Allgemeine_Angaben/2920002", 1, false,
     1, &kS1, "C", "", "", false, "2", false,
     false, "Vorname",
     "Vorname",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {36, 1, kZeileAlle, 0, nullptr, "2920041", "/34a_EF/Allgemeine_Angaben/2920041", 1, false,
     7, &kE1, "H", "", "", false, "4", false,
     false, "Einkunftsart: 1 = Land- und Forstwirtschaft; 2 = Gewerbebetrieb; 3 = Selbständige Arbeit",
     "Einkunftsart: 1 = Land- und Forstwirtschaft; 2 = Gewerbebetrieb; 3 = Selbständige Arbeit",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920041, nullptr},
    {37, 1, kZeileAlle, 0, nullptr, "2920051", "/34a_EF/Allgemeine_Angaben/2920051", 1, false,
     1, &kS2, "C", "", "", false, "5", false,
     false, "Betriebsbezeichnung",
     "Betriebsbezeichnung",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920051, nullptr},
    {38, 0, nullptr, 0, nullptr, "2920061", "/34a_EF/Beguenstigungsbetrag/2920061", 1, false,
     0, &kZ1, "N", "", "", false, "6", false,
     false, "Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums)",
     "Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920061, nullptr},
    {39, 0, nullptr, 0, nullptr, "2920071", "/34a_EF/Beguenstigungsbetrag/2920071", 1, false,
     0, &kZ2, "U", "", "", false, "7", false,
     false, "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den der Freibetrag nach § 16 Absatz 4 EStG nicht beantragt wird oder nicht zu gewähren ist (in Zeile 35 der Anlage G, in Zeile 35 der Anlage L oder in Zeile 35 der Anlage S enthalten) und übrige außerordentliche Einkünfte im Sinne des § 34 Absatz 1 EStG (in Zeile 6 enthalten)",
     "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den der Freibetrag nach § 16 Absatz 4 EStG nicht beantragt wird oder nicht zu gewähren ist (in Zeile 35 der Anlage G, in Zeile 35 der Anlage L oder in Zeile 35 der Anlage S enthalten) und übrige außerordentliche Einkünfte im Sinne des § 34 Absatz 1 EStG (in Zeile 6 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920071, nullptr},
    {40, 0, nullptr, 0, nullptr, "2920081", "/34a_EF/Beguenstigungsbetrag/2920081", 1, false,
     0, &kZ2, "U", "", "", false, "8", false,
     false, "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den § 16 Absatz 4 oder § 34 Absatz 3 EStG in Anspruch genommen wird (in Zeile 6 enthalten)",
     "Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den § 16 Absatz 4 oder § 34 Absatz 3 EStG in Anspruch genommen wird (in Zeile 6 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920081, nullptr},
    {41, 0, nullptr, 0, nullptr, "2920091", "/34a_EF/Beguenstigungsbetrag/2920091", 1, false,
     0, &kZ2, "U", "", "", false, "9", false,
     false, "Steuerpflichtiger Teil der Leistungsvergütungen im Sinne des § 18 Absatz 1 Nummer 4 EStG (in Zeile 6 enthalten)",
     "Steuerpflichtiger Teil der Leistungsvergütungen im Sinne des § 18 Absatz 1 Nummer 4 EStG (in Zeile 6 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920091, nullptr},
    {42, 0, nullptr, 0, nullptr, "2920101", "/34a_EF/Beguenstigungsbetrag/2920101", 1, false,
     0, &kZ2, "U", "", "", false, "10", false,
     false, "Entnahmen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     "Entnahmen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920101, nullptr},
    {43, 0, nullptr, 0, nullptr, "2920111", "/34a_EF/Beguenstigungsbetrag/2920111", 1, false,
     0, &kZ2, "U", "", "", false, "11", false,
     false, "Einlagen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     "Einlagen des Wirtschaftsjahrs (bei Land- und Forstwirten: im Veranlagungszeitraum)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920111, nullptr},
    {44, 0, nullptr, 0, nullptr, "2920121", "/34a_EF/Beguenstigungsbetrag/2920121", 1, false,
     0, &kZ2, "U", "", "", false, "12", false,
     false, "Von dem nicht entnommenen Gewinn soll folgender Betrag ermäßigt besteuert werden",
     "Von dem nicht entnommenen Gewinn soll folgender Betrag ermäßigt besteuert werden",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920121, nullptr},
    {45, 0, nullptr, 0, nullptr, "2920131", "/34a_EF/Beguenstigungsbetrag/2920131", 1, false,
     0, &kZ2, "U", "", "", false, "13", false,
     false, "Steuerpflichtiger Gewinn (einschließlich Veräußerungsgewinn vor Abzug des Freibetrags nach § 16 Absatz 4 EStG)",
     "Steuerpflichtiger Gewinn (einschließlich Veräußerungsgewinn vor Abzug des Freibetrags nach § 16 Absatz 4 EStG)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920131, nullptr},
    {46, 0, nullptr, 0, nullptr, "2920141", "/34a_EF/Nachversteuerung/2920141", 1, false,
     0, &kZ2, "U", "", "", false, "14", false,
     false, "Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG - gegebenenfalls anteilig für diesen Betrieb - (in Zeile 10 enthalten)",
     "Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG - gegebenenfalls anteilig für diesen Betrieb - (in Zeile 10 enthalten)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920141, nullptr},
    {47, 0, nullptr, 0, nullptr, "2920151", "/34a_EF/Nachversteuerung/2920151", 1, false,
     0, &kZ2, "U", "", "", false, "15", false,
     false, "Bei Antrag nach § 34a Absatz 5 Satz 2 EStG: Buchwerte von übertragenen oder überführten Wirtschaftsgütern nach § 6 Absatz 5 EStG",
     "Bei Antrag nach § 34a Absatz 5 Satz 2 EStG: Buchwerte von übertragenen oder überführten Wirtschaftsgütern nach § 6 Absatz 5 EStG",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920151, nullptr},
    {48, 0, nullptr, 0, nullptr, "2920161", "/34a_EF/Nachversteuerung/2920161", 1, false,
     1, &kS1, "C", "", "", false, "16", false,
     false, "Bezeichnung der laut Zeile 15 übertragenen oder überführten Wirtschaftsgüter, des übernehmenden Betriebs, Finanzamt und Steuernummer (Erläuterungen gegebenenfalls laut gesonderter Aufstellung)",
     "Bezeichnung der laut Zeile 15 übertragenen oder überführten Wirtschaftsgüter, des übernehmenden Betriebs, Finanzamt und Steuernummer (Erläuterungen gegebenenfalls laut gesonderter Aufstellung)",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {49, 0, nullptr, 0, nullptr, "2920171", "/34a_EF/Nachversteuerung/2920171", 1, false,
     7, &kE2, "H", "", "", false, "17", false,
     false, "Der gesamte Betrieb / der Mitunternehmeranteil wurde übertragen / zum Buchwert eingebracht nach:",
     "Der gesamte Betrieb / der Mitunternehmeranteil wurde übertragen / zum Buchwert eingebracht nach:",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920171, nullptr},
    {50, 0, nullptr, 0, nullptr, "2920191", "/34a_EF/Nachversteuerung/2920191", 1, false,
     4, &kJ1, "J", "", "", false, "20", false,
     false, "Der Betrieb / der Mitunternehmeranteil wurde veräußert oder aufgegeben (1 = Ja)",
     "Der Betrieb / der Mitunternehmeranteil wurde veräußert oder aufgegeben (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920191, nullptr},
    {51, 0, nullptr, 0, nullptr, "2920201", "/34a_EF/Nachversteuerung/2920201", 1, false,
     4, &kJ1, "J", "", "", false, "21", false,
     false, "Einbringung des Betriebs oder Mitunternehmeranteils in eine Kapitalgesellschaft oder Genossenschaft oder Formwechsel einer Personengesellschaft in eine Kapitalgesellschaft oder Genossenschaft (1 = Ja)",
     "Einbringung des Betriebs oder Mitunternehmeranteils in eine Kapitalgesellschaft oder Genossenschaft oder Formwechsel einer Personengesellschaft in eine Kapitalgesellschaft oder Genossenschaft (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920201, nullptr},
    {52, 0, nullptr, 0, nullptr, "2920211", "/34a_EF/Nachversteuerung/2920211", 1, false,
     4, &kJ1, "J", "", "", false, "23", false,
     false, "Der Gewinn wird nicht mehr nach § 4 Absatz 1 oder § 5 EStG ermittelt (1 = Ja)",
     "Der Gewinn wird nicht mehr nach § 4 Absatz 1 oder § 5 EStG ermittelt (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920211, nullptr},
    {53, 0, nullptr, 0, nullptr, "2920221", "/34a_EF/Nachversteuerung/2920221", 1, false,
     0, &kZ2, "U", "", "", false, "25", false,
     false, "Antrag auf Nachversteuerung nach § 34a Absatz 6 Satz 1 Nummer 5 EStG in Höhe von",
     "Antrag auf Nachversteuerung nach § 34a Absatz 6 Satz 1 Nummer 5 EStG in Höhe von",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920221, nullptr},
    {54, 0, nullptr, 0, nullptr, "2920182", "/34a_EF/Nachversteuerung/2920182", 20, false,
     1, &kS2, "C", "", "", false, "18", false,
     false, "In den Fällen des § 6 Absatz 3 EStG: Name der übernehmenden Person des Betriebs / Mitunternehmeranteils laut Zeile 17",
     "In den Fällen des § 6 Absatz 3 EStG: Name der übernehmenden Person des Betriebs / Mitunternehmeranteils laut Zeile 17",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920182, nullptr},
    {55, 0, nullptr, 0, nullptr, "2920192", "/34a_EF/Nachversteuerung/2920192", 20, false,
     6, &kV1, "I", "", "", false, "19", false,
     false, "Identifikationsnummer der übernehmenden Person",
     "Identifikationsnummer der übernehmenden Person",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {56, 0, nullptr, 0, nullptr, "2920172", "/34a_EF/Nachversteuerung/2920172", 1, false,
     2, &kD1, "D", "", "", false, "17", false,
     false, "Datum der Übertragung / Einbringung",
     "Datum der Übertragung / Einbringung",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920172, nullptr},
    {57, 0, nullptr, 0, nullptr, "2922201", "/34a_EF/Nachversteuerung/2922201", 1, false,
     4, &kJ1, "J", "", "", false, "22", false,
     false, "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz 3 EStG auf eine Körperschaft, Personenvereinigung oder Vermögensmasse im Sinne des § 1 Absatz 1 KStG (1 = Ja)",
     "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz 3 EStG auf eine Körperschaft, Personenvereinigung oder Vermögensmasse im Sinne des § 1 Absatz 1 KStG (1 = Ja)",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2922201, nullptr},
    {58, 0, nullptr, 0, nullptr, "2922401", "/34a_EF/Nachversteuerung/2922401", 1, false,
     0, &kZ3, "G", "", "", false, "24", false,
     false, "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz. 3 EStG auf eine Mitunternehmerschaft. Höhe des nachversteuerungspflichtigen Betrages",
     "Unentgeltliche Übertragung des Betriebs oder Mitunternehmeranteils nach § 6 Absatz. 3 EStG auf eine Mitunternehmerschaft. Höhe des nachversteuerungspflichtigen Betrages",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2922401, nullptr},
    {59, 0, nullptr, 0, nullptr, "2920241", "/34a_EF/Uebernahme_eines_nachversteuerungspflichtigen_Betrags/2920241", 1, false,
     0, &kZ3, "G", "", "", false, "26", false,
     false, "Auf den Betrieb / Mitunternehmeranteil laut Zeile 5 übertragener nachversteuerungspflichtiger Betrag nach § 34a Absatz 5 Satz 2 EStG",
     "Auf den Betrieb / Mitunternehmeranteil laut Zeile 5 übertragener nachversteuerungspflichtiger Betrag nach § 34a Absatz 5 Satz 2 EStG",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920241, nullptr},
    {60, 0, nullptr, 0, nullptr, "2920251", "/34a_EF/Uebernahme_eines_nachversteuerungspflichtigen_Betrags/2920251", 1, false,
     0, &kZ3, "G", "", "", false, "27", false,
     false, "Nachversteuerungspflichtiger Betrag aufgrund einer Übertragung / Einbringung eines Betriebs oder Mitunternehmeranteils nach § 34a Absatz 7 EStG",
     "Nachversteuerungspflichtiger Betrag aufgrund einer Übertragung / Einbringung eines Betriebs oder Mitunternehmeranteils nach § 34a Absatz 7 EStG",
     false, nullptr, false, -1, 0, nullptr, 1, kSbKz_2920251, nullptr},
    {61, 1, kZeileAlle, 1, kZeileAlle, "ordNrArt", "/Vorsatzdat/Vorsatzdaten/ordNrArt", 1, true,
     1, &kS3, "C", "", "E", false, "0", false,
     false, "Art der Ordnungsnummer (zulässig sind die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff).",
     "Art der Ordnungsnummer (zulässig sind die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff).",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {62, 1, kZeileAlle, 1, kZeileAlle, "unterfallart", "/Vorsatzdat/Vorsatzdaten/unterfallart", 1, true,
     1, &kS4, "O", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {63, 1, kZeileAlle, 1, kZeileAlle, "vorgang", "/Vorsatzdat/Vorsatzdaten/vorgang", 1, true,
     7, &kE3, "H", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {64, 0, nullptr, 0, nullptr, "Erstelldatum", "/Vorsatzdat/Vorsatzdaten/Erstelldatum", 1, false,
     1, &kS5, "O", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {65, 0, nullptr, 0, nullptr, "Erstellzeit", "/Vorsatzdat/Vorsatzdaten/Erstellzeit", 1, false,
     1, &kS6, "O", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {66, 0, nullptr, 0, nullptr, "StNr", "/Vorsatzdat/Vorsatzdaten/StNr", 1, false,
     6, &kV2, "A", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {67, 0, nullptr, 0, nullptr, "ID", "/Vorsatzdat/Vorsatzdaten/ID", 1, false,
     6, &kV1, "I", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {68, 0, nullptr, 0, nullptr, "IDEhefrau", "/Vorsatzdat/Vorsatzdaten/IDEhefrau", 1, false,
     6, &kV1, "I", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {69, 1, kZeileAlle, 1, kZeileAlle, "Zeitraum", "/Vorsatzdat/Vorsatzdaten/Zeitraum", 1, true,
     1, &kS7, "O", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {70, 1, kZeileAlle, 1, kZeileAlle, "AbsName", "/Vorsatzdat/Vorsatzdaten/AbsName", 1, true,
     1, &kS8, "C", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {71, 1, kZeileAlle, 1, kZeileAlle, "AbsStr", "/Vorsatzdat/Vorsatzdaten/AbsStr", 1, true,
     1, &kS9, "C", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {72, 0, nullptr, 0, nullptr, "AbsPlz", "/Vorsatzdat/Vorsatzdaten/AbsPlz", 1, false,
     1, &kS10, "O", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {73, 1, kZeileAlle, 1, kZeileAlle, "AbsOrt", "/Vorsatzdat/Vorsatzdaten/AbsOrt", 1, true,
     1, &kS11, "C", "", "E", false, "0", false,
     false, "",
     "",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {74, 0, nullptr, 0, nullptr, "Bundesfinanzamtsnummer", "/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer", 1, false,
     6, &kV3, "C", "", "J", false, "0", false,
     true, "Bundesfinanzamtsnummer",
     "Bundesfinanzamtsnummer",
     false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
    {-1, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, false, 0, nullptr, nullptr,
     nullptr, nullptr, false, nullptr, false, false, nullptr, nullptr, false,
     nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},
};

// The fields each rule reads.
const RegelFeldReferenz kRef_Name_Pflicht_2910001[] = {
    {7, "1,1", -1, "", nullptr},  // 2910001
};

// The first number of a reference is the number of a row in kFelder, and the comment behind it
// gives the name of that field. The numbers in kFelder equal the row positions, so inserting a
// field in the middle shifts the later ones and calls for updating these lists. The lists have no
// closing entry; their length is the count written in kRegeln, here 2. Adding a reference without
// raising that count would leave it out.
const RegelFeldReferenz kRef_Name_bedingt_Pflicht_2910001[] = {
    {7, "1,1", -1, "", nullptr},  // 2910001
    {8, "1,1", -1, "", nullptr},  // 2910002
};

// Belongs to error code 2900030, reported at the field it reads. The form text promises that the
// Einkunftsart is given on every annex, and kFelder marks 2910041 with kZeileAlle as well, so the
// requirement is written down in both tables.
const RegelFeldReferenz kRef_Einkunftsart_Pflicht_2910041[] = {
    {9, "1,1", -1, "", nullptr},  // 2910041
};

// The Betriebsbezeichnung is handled like the Einkunftsart: marked in kFelder and backed by a rule
// of its own, here with code 2900050.
const RegelFeldReferenz kRef_Betriebsbezeichnung_Pflicht_2910051[] = {
    {10, "1,1", -1, "", nullptr},  // 2910051
};

// According to the message, 2910081 plus 2910121 must not be larger than 2910061. With 20 and 90
// against a profit of 100 the sum is 110 and too high; with 20 and 80 it is exactly 100 and still
// allowed. The error is attached to the profit 2910061, the limit, and not to one of the two
// addends.
const RegelFeldReferenz kRef_Summenpruefung_EM[] = {
    {11, "1,1", -1, "", nullptr},  // 2910061
    {13, "1,1", -1, "", nullptr},  // 2910081
    {17, "1,1", -1, "", nullptr},  // 2910121
};

// The message describes two ways to satisfy the rule: either 2910121 and 2910131 are both given,
// or at least one entry on additional taxation or transfer is. The first two references serve the
// first way, and 2910151, 2910171 and 2910221 the second. If nothing is filled in, the error
// appears at 2910121.
const RegelFeldReferenz kRef_Beguenstigungsbetrag_2900100[] = {
    {17, "1,1", -1, "", nullptr},  // 2910121
    {18, "1,1", -1, "", nullptr},  // 2910131
    {20, "1,1", -1, "", nullptr},  // 2910151
    {22, "1,1", -1, "", nullptr},  // 2910171
    {27, "1,1", -1, "", nullptr},  // 2910221
};

// Asks for the profit once a reduced-rate amount is given. The error field is 2910061, the entry
// that is absent, so whoever displays the error has to cope with a field that has no value. The
// mandatory-field row for 2910061 and 2910121 further down expresses the same dependency.
const RegelFeldReferenz kRef_Regel_34a_EM_2015_102100010[] = {
    {11, "1,1", -1, "", nullptr},  // 2910061
    {17, "1,1", -1, "", nullptr},  // 2910121
};

// This list and the next hold the same two fields, because their rules are the two directions of
// one dependency. This one has the message for names given without the statement that the transfer
// was made under § 6 Absatz 3. The names are referenced with "1,0" instead of "1,1": the field may
// have up to 20 rows, and 0 is also how kZeileAlle denotes every row.
const RegelFeldReferenz kRef_Nachversteuerung_102100001[] = {
    {22, "1,1", -1, "", nullptr},  // 2910171
    {28, "1,0", -1, "", nullptr},  // 2910182
};

// The opposite direction: the transfer under § 6 Absatz 3 is declared, which is value 1 of kE2,
// but no name is there. Value 2, § 24 UmwStG, is not mentioned in the message. Both rules report
// at 2910171, so the error code is what tells them apart.
const RegelFeldReferenz kRef_Nachversteuerung_102100003[] = {
    {22, "1,1", -1, "", nullptr},  // 2910171
    {28, "1,0", -1, "", nullptr},  // 2910182
};

// Its message is about a date without a choice between § 6 Absatz 3 EStG and § 24 UmwStG. The
// error is placed on the choice 2910171, the entry that has to be added, not on the date that was
// entered.
const RegelFeldReferenz kRef_Nachversteuerung_102100005[] = {
    {22, "1,1", -1, "", nullptr},  // 2910171
    {23, "1,1", -1, "", nullptr},  // 2910172
};

const RegelFeldReferenz kRef_Beguenstigungsbetrag_2900110[] = {
    {15, "1,1", -1, "", nullptr},  // 2910101
    {19, "1,1", -1, "", nullptr},  // 2910141
};

// Reads the same pair as the list above but compares the amounts: 500 in 2910141 against 300 in
// 2910101 is reported, 300 against 300 does not exceed it. Code 2900110 covers the absent total
// and 2900120 the total that is too small; both point at 2910141.
const RegelFeldReferenz kRef_Beguenstigungsbetrag_2900120[] = {
    {15, "1,1", -1, "", nullptr},  // 2910101
    {19, "1,1", -1, "", nullptr},  // 2910141
};

// The longest list, with seven fields, and kRegeln must hold the same 7. Its message calls it a
// contradiction to declare a complete forced additional taxation together with a voluntary amount
// or a full transfer. The yes fields that share Kennzahl 34 are all in the list, next to the
// choice 2910171 and the amounts 2910221 and 2912401. The error is shown at 2910171, even though
// other fields may be involved.
const RegelFeldReferenz kRef_Regel_34a_EM_2015_102100009[] = {
    {22, "1,1", -1, "", nullptr},  // 2910171
    {24, "1,1", -1, "", nullptr},  // 2910191
    {25, "1,1", -1, "", nullptr},  // 2910201
    {26, "1,1", -1, "", nullptr},  // 2910211
    {27, "1,1", -1, "", nullptr},  // 2910221
    {30, "1,1", -1, "", nullptr},  // 2912201
    {31, "1,1", -1, "", nullptr},  // 2912401
};

// The date is the one field listed, although the message compares it with the current
// Feststellungszeitraum. The period is thus not among the references, and someone tracing the rule
// by its fields will see half of the comparison.
const RegelFeldReferenz kRef_Regel_34a_EM_2015_102100011[] = {
    {23, "1,1", -1, "", nullptr},  // 2910172
};

// The counterpart of Nachversteuerung_102100005: the choice is made and the date is absent. The
// error therefore sits on 2910172 here and on 2910171 there. The message applies to both values of
// the choice, unlike the rule about the names.
const RegelFeldReferenz kRef_Regel_34a_EM_2015_102100012[] = {
    {22, "1,1", -1, "", nullptr},  // 2910171
    {23, "1,1", -1, "", nullptr},  // 2910172
};

// The lists of the second person begin here. Up to 2920171 the field numbers are those of the
// first person plus 27, for example 7 and 34 for the name. The error codes differ as well, 2900010
// against 2900015, so that a code alone tells which person is affected.
const RegelFeldReferenz kRef_Name_Pflicht_2920001[] = {
    {34, "1,1", -1, "", nullptr},  // 2920001
};

// The message describes a first name without a surname. The pair also returns in the first row of
// the additional mandatory fields, with 2920001 as the result.
const RegelFeldReferenz kRef_Name_bedingt_Pflicht_2920001[] = {
    {34, "1,1", -1, "", nullptr},  // 2920001
    {35, "1,1", -1, "", nullptr},  // 2920002
};

// Row 36 is the twin of row 9. The message differs from the first person's in the words in
// brackets, so the two texts have to be edited together.
const RegelFeldReferenz kRef_Einkunftsart_Pflicht_2920041[] = {
    {36, "1,1", -1, "", nullptr},  // 2920041
};

// Row 37 is the twin of row 10, with code 2900055 in place of 2900050.
const RegelFeldReferenz kRef_Betriebsbezeichnung_Pflicht_2920051[] = {
    {37, "1,1", -1, "", nullptr},  // 2920051
};

// The same sum condition as for the first person, on rows 38, 40 and 44. The message is word for
// word the same and does not name the person, so the code 2900095 and the error path under 34a_EF
// are what distinguish it.
const RegelFeldReferenz kRef_Summenpruefung_EF[] = {
    {38, "1,1", -1, "", nullptr},  // 2920061
    {40, "1,1", -1, "", nullptr},  // 2920081
    {44, "1,1", -1, "", nullptr},  // 2920121
};

// Follows the order of the first person's list: two amounts for the first way of meeting the rule,
// three entries for the second. The twin codes 2900100 and 2900105 are 5 apart, as with the other
// codes that start with 29.
const RegelFeldReferenz kRef_Beguenstigungsbetrag_2900105[] = {
    {44, "1,1", -1, "", nullptr},  // 2920121
    {45, "1,1", -1, "", nullptr},  // 2920131
    {47, "1,1", -1, "", nullptr},  // 2920151
    {49, "1,1", -1, "", nullptr},  // 2920171
    {53, "1,1", -1, "", nullptr},  // 2920221
};

// The codes of the rules named Regel_34a differ by 50000 between the persons, here 102100010 and
// 102150010, and not by 5.
const RegelFeldReferenz kRef_Regel_34a_EF_2015_102150010[] = {
    {38, "1,1", -1, "", nullptr},  // 2920061
    {44, "1,1", -1, "", nullptr},  // 2920121
};

// The codes of this group are neighbours: 102100001, 102100003 and 102100005 belong to the first
// person, 102100002, 102100004 and 102100006 to the second. An odd or even last digit therefore
// shows the person within this group.
const RegelFeldReferenz kRef_Nachversteuerung_102100002[] = {
    {49, "1,1", -1, "", nullptr},  // 2920171
    {54, "1,0", -1, "", nullptr},  // 2920182
};

// Again the reverse of the list above, with the choice given and the names absent. Row 54 repeats
// up to 20 times and is referenced with "1,0" like row 28.
const RegelFeldReferenz kRef_Nachversteuerung_102100004[] = {
    {49, "1,1", -1, "", nullptr},  // 2920171
    {54, "1,0", -1, "", nullptr},  // 2920182
};

// The date has number 56 and not 50, because 2920172 is placed later in kFelder than its twin.
// Adding 27 to the first person's 23 would give 50, which is the yes field 2920191.
const RegelFeldReferenz kRef_Nachversteuerung_102100006[] = {
    {49, "1,1", -1, "", nullptr},  // 2920171
    {56, "1,1", -1, "", nullptr},  // 2920172
};

// Rows 42 and 46 are the total and the part of the withdrawals. As for the first person, the rule
// for the absent total and the rule for the total that is too small use equal lists.
const RegelFeldReferenz kRef_Beguenstigungsbetrag_2900115[] = {
    {42, "1,1", -1, "", nullptr},  // 2920101
    {46, "1,1", -1, "", nullptr},  // 2920141
};

// Shares its fields with the list above; the difference between the two rules lies in their code
// and message, not in their references.
const RegelFeldReferenz kRef_Beguenstigungsbetrag_2900125[] = {
    {42, "1,1", -1, "", nullptr},  // 2920101
    {46, "1,1", -1, "", nullptr},  // 2920141
};

// The yes fields and the amount 2920221 have the numbers 50 to 53 here, 26 higher than their twins
// 24 to 27, because the date no longer stands before them. The last two entries are again 27
// higher.
const RegelFeldReferenz kRef_Regel_34a_EF_2015_102150009[] = {
    {49, "1,1", -1, "", nullptr},  // 2920171
    {50, "1,1", -1, "", nullptr},  // 2920191
    {51, "1,1", -1, "", nullptr},  // 2920201
    {52, "1,1", -1, "", nullptr},  // 2920211
    {53, "1,1", -1, "", nullptr},  // 2920221
    {57, "1,1", -1, "", nullptr},  // 2922201
    {58, "1,1", -1, "", nullptr},  // 2922401
};

// Refers to row 56 alone, as the first person's rule refers to row 23 alone.
const RegelFeldReferenz kRef_Regel_34a_EF_2015_102150011[] = {
    {56, "1,1", -1, "", nullptr},  // 2920172
};

// Pairs the choice with the date once more, this time for the absent date, and reports at 2920172.
const RegelFeldReferenz kRef_Regel_34a_EF_2015_102150012[] = {
    {49, "1,1", -1, "", nullptr},  // 2920171
    {56, "1,1", -1, "", nullptr},  // 2920172
};

// The references to the Vorsatzdaten carry -2 in third place where the form fields have -1. The
// same numbers reappear in the messages: $unterfallart@-2@1@1$ holds the field name, -2 and the
// two parts of "1,1". Whoever changes a reference here has to look at the placeholder in the
// message as well.
const RegelFeldReferenz kRef_Vorsatzdaten_unterfallart_Pflichtfeld_kavo[] = {
    {62, "1,1", -2, "", nullptr},  // unterfallart
};

// The mandatory fields of the Vorsatzdaten have both mandatory columns filled and the flag set in
// kFelder, while 2910001 has the first column alone. The rule gives AbsName its own code, 10100,
// and wording.
const RegelFeldReferenz kRef_Vorsatzdaten_AbsName_Pflichtfeld_kavo[] = {
    {70, "1,1", -2, "", nullptr},  // AbsName
};

// The street is needed along with name and place. For the postcode there is no such rule, in
// keeping with AbsPlz being optional.
const RegelFeldReferenz kRef_Vorsatzdaten_AbsStr_Pflichtfeld_kavo[] = {
    {71, "1,1", -2, "", nullptr},  // AbsStr
};

// Guards the place, which may have to take up a foreign postcode as well.
const RegelFeldReferenz kRef_Vorsatzdaten_AbsOrt_Pflichtfeld_kavo[] = {
    {73, "1,1", -2, "", nullptr},  // AbsOrt
};

// The field ID exists in kFelder and has a valid format, and still the rule's message says that it
// may be given just with certain income tax returns. For this annex the format alone is therefore
// no sign that a value is welcome. Row 67 is optional, so leaving it blank breaks no mandatory
// rule.
const RegelFeldReferenz kRef_Vorsatzdaten_ID_nicht_erlaubt_kavo[] = {
    {67, "1,1", -2, "", nullptr},  // ID
};

// The same restriction for the identification number of the second person, with a code of its own,
// 10080.
const RegelFeldReferenz kRef_Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo[] = {
    {68, "1,1", -2, "", nullptr},  // IDEhefrau
};

// Concerns an absent vorgang. A wrong value such as 02 is a matter for the enumeration kE3 and its
// own message.
const RegelFeldReferenz kRef_Vorsatzdaten_vorgang_Pflichtfeld_kavo[] = {
    {63, "1,1", -2, "", nullptr},  // vorgang
};

// Covers the absent period, while the next rule covers a period with the wrong year. Splitting the
// two gives the user a fitting message in each case.
const RegelFeldReferenz kRef_Vorsatzdaten_Zeitraum_Pflichtfeld[] = {
    {69, "1,1", -2, "", nullptr},  // Zeitraum
};

// The year that Zeitraum has to agree with is not among the references. kHeader states 2018 for
// this set of tables, so the value 2017 would satisfy the format kS7 and still not be the year of
// these tables.
const RegelFeldReferenz kRef_Vorsatzdaten_Zeitraum_VZ[] = {
    {69, "1,1", -2, "", nullptr},  // Zeitraum
};

// According to the message, ordNrArt announces a new admission, which is the value O, and yet StNr
// is filled. The error goes to StNr, since that is the entry that contradicts the choice.
const RegelFeldReferenz kRef_Vorsatzdaten_ordNrArt_NeuaufnahmeStNr[] = {
    {61, "1,1", -2, "", nullptr},  // ordNrArt
    {66, "1,1", -2, "", nullptr},  // StNr
};

// Without ordNrArt neither of the two rules that combine it with StNr has a choice to compare, so
// its presence is demanded separately.
const RegelFeldReferenz kRef_Vorsatzdaten_ordNrArt_Pflichtfeld[] = {
    {61, "1,1", -2, "", nullptr},  // ordNrArt
};

// The reverse of the rule for new admissions: ordNrArt is S, and the Steuernummer is absent. Of
// the four combinations, S with a number and O without one are the consistent ones. Both rules
// report at StNr, with the codes 10433 and 10434.
const RegelFeldReferenz kRef_Vorsatzdaten_ordNrArt_Steuernummer[] = {
    {61, "1,1", -2, "", nullptr},  // ordNrArt
    {66, "1,1", -2, "", nullptr},  // StNr
};

// Rules: Name, PfadName, Fehlercode, Fehlertext, Regelart, the fields read,
// the error field, annotations.
const RegelBeschreibung kRegeln[] = {
    {"VordruckVorhanden_Pflicht_2900005", "/ESt1A/Allgemeine_Angaben/VordruckVorhanden_Pflicht_2900005", "2900005",
     "Es wurde weder eine Anlage 34a für die steuerpflichtige Person / den Ehemann / die Person A noch eine Anlage 34a für die Ehefrau / die Person B erklärt.",
     "Fehler", 0, nullptr, "/34a_EM/Allgemeine_Angaben/2910001", nullptr},
    {"Vorsatzdaten_Bescheidabholung_sperren", "/ESt1A/Allgemeine_Angaben/Vorsatzdaten_Bescheidabholung_sperren", "102100000",
     "Bei der Anlage 34a können Sie keine Bescheidabholung anfordern, da die Anlage 34a im VELKAR-Verfahren nur aus technischen und organisatorischen Gründen von der Einkommensteuererklärung getrennt übertragen wird. Eine Bescheidabholung können Sie daher nur bei der Übertragung der zugehörigen Einkommensteuererklärung anfordern.",
     "Fehler", 0, nullptr, "/34a_EM/Allgemeine_Angaben/2910001", nullptr},
    {"Name_Pflicht_2910001", "/34a_EM/Allgemeine_Angaben/Name_Pflicht_2910001", "2900010",
     "Der Name der steuerpflichtigen Person / des Ehemannes / von Person A muss angegeben werden.",
     "Fehler", 1, kRef_Name_Pflicht_2910001, "/34a_EM/Allgemeine_Angaben/2910001", nullptr},
    {"Name_bedingt_Pflicht_2910001", "/34a_EM/Allgemeine_Angaben/Name_bedingt_Pflicht_2910001", "2900020",
     "Auf der Anlage 34a wurde ein Vorname angegeben, der Name wurde jedoch nicht erklärt (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 2, kRef_Name_bedingt_Pflicht_2910001, "/34a_EM/Allgemeine_Angaben/2910001", nullptr},
    {"Einkunftsart_Pflicht_2910041", "/34a_EM/Allgemeine_Angaben/Einkunftsart_Pflicht_2910041", "2900030",
     "Auf jeder Anlage 34a ist die Einkunftsart anzugeben (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 1, kRef_Einkunftsart_Pflicht_2910041, "/34a_EM/Allgemeine_Angaben/2910041", nullptr},
    {"Betriebsbezeichnung_Pflicht_2910051", "/34a_EM/Allgemeine_Angaben/Betriebsbezeichnung_Pflicht_2910051", "2900050",
     "Auf jeder Anlage 34a ist die Betriebsbezeichnung anzugeben (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 1, kRef_Betriebsbezeichnung_Pflicht_2910051, "/34a_EM/Allgemeine_Angaben/2910051", nullptr},
    {"Summenpruefung_EM", "/34a_EM/Beguenstigungsbetrag/Summenpruefung_EM", "2900090",
     "Die Summe aus dem Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den § 16 Absatz 4 oder § 34 Absatz 3 EStG in Anspruch genommen wird und dem ermäßigt zu besteuernden Betrag des nicht entnommenen Gewinns darf den Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums) nicht übersteigen.",
     "Fehler", 3, kRef_Summenpruefung_EM, "/34a_EM/Beguenstigungsbetrag/2910061", nullptr},
    {"Beguenstigungsbetrag_2900100", "/34a_EM/Beguenstigungsbetrag/Beguenstigungsbetrag_2900100", "2900100",
     "Auf jeder Anlage 34a sind der ermäßigt zu besteuernde Betrag des nicht entnommenen Gewinns und der steuerpflichtige Gewinn (einschließlich Veräußerungsgewinn vor Abzug des Freibetrags nach § 16 Absatz 4 EStG) oder mindestens eine der Angaben zur Nachversteuerung sowie Übertragung / Einbringung des gesamten Betriebs / Mitunternehmeranteils anzugeben (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 5, kRef_Beguenstigungsbetrag_2900100, "/34a_EM/Beguenstigungsbetrag/2910121", nullptr},
    {"Regel_34a_EM_2015_102100010", "/34a_EM/Beguenstigungsbetrag/Regel_34a_EM_2015_102100010", "102100010",
     "Neben der Angabe des ermäßigt zu besteuernden Betrages ist auch der Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums) anzugeben.",
     "Fehler", 2, kRef_Regel_34a_EM_2015_102100010, "/34a_EM/Beguenstigungsbetrag/2910061", nullptr},
    {"Nachversteuerung_102100001", "/34a_EM/Nachversteuerung/Nachversteuerung_102100001", "102100001",
     "Es wurde ein Name / die Namen der übernehmenden Person(en) des Betriebes / des Mitunternehmeranteils eingetragen, die Angabe, dass der Betrieb / der Mitunternehmeranteil vollständig nach § 6 Absatz 3 übertragen wurde fehlt jedoch.",
     "Fehler", 2, kRef_Nachversteuerung_102100001, "/34a_EM/Nachversteuerung/2910171", nullptr},
    {"Nachversteuerung_102100003", "/34a_EM/Nachversteuerung/Nachversteuerung_102100003", "102100003",
     "Es wurde angegeben, dass der Betrieb / der Mitunternehmeranteil nach § 6 Absatz 3 EStG übertragen wurde, der Name / die Namen der übernehmenden Person(en) des Betriebes / des Mitunternehmeranteils fehlt jedoch.",
     "Fehler", 2, kRef_Nachversteuerung_102100003, "/34a_EM/Nachversteuerung/2910171", nullptr},
    {"Nachversteuerung_102100005", "/34a_EM/Nachversteuerung/Nachversteuerung_102100005", "102100005",
     "Es wurde ein Datum angegeben, zu dem der gesamte Betrieb / Mitunternehmeranteil übertragen / zum Buchwert eingebracht wurde. Bitte geben Sie auch an, ob dies nach § 6 Absatz 3 EStG oder nach § 24 UmwStG erfolgt ist.",
     "Fehler", 2, kRef_Nachversteuerung_102100005, "/34a_EM/Nachversteuerung/2910171", nullptr},
    {"Beguenstigungsbetrag_2900110", "/34a_EM/Nachversteuerung/Beguenstigungsbetrag_2900110", "2900110",
     "Werden auf der Anlage 34a Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG erklärt, so sind auch die Entnahmen des Wirtschaftsjahres (bei Land- und Forstwirten: im Veranlagungszeitraum) anzugeben (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 2, kRef_Beguenstigungsbetrag_2900110, "/34a_EM/Nachversteuerung/2910141", nullptr},
    {"Beguenstigungsbetrag_2900120", "/34a_EM/Nachversteuerung/Beguenstigungsbetrag_2900120", "2900120",
     "Die auf der Anlage 34a erklärten Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG übersteigen die Entnahmen des Wirtschaftsjahres (bei Land- und Forstwirten: im Veranlagungszeitraum) (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 2, kRef_Beguenstigungsbetrag_2900120, "/34a_EM/Nachversteuerung/2910141", nullptr},
    {"Regel_34a_EM_2015_102100009", "/34a_EM/Nachversteuerung/Regel_34a_EM_2015_102100009", "102100009",
     "Es wurde eine vollständige Zwangsnachversteuerung erklärt und gleichzeitig wurden Angaben zur Höhe einer freiwilligen Nachversteuerung beziehungsweise zur vollständigen Übertragung des nachversteuerungspflichtigen Betrags vorgenommen. Die Kombination dieser Eingaben schließt sich aus (steuerpflichtige Person / Ehemann / Person A).",
     "Fehler", 7, kRef_Regel_34a_EM_2015_102100009, "/34a_EM/Nachversteuerung/2910171", nullptr},
    {"Regel_34a_EM_2015_102100011", "/34a_EM/Nachversteuerung/Regel_34a_EM_2015_102100011", "102100011",
     "Das erklärte Datum der Übertragung / Einbringung des Betriebs / Mitunternehmeranteils liegt außerhalb des aktuellen Feststellungszeitraums.",
     "Fehler", 1, kRef_Regel_34a_EM_2015_102100011, "/34a_EM/Nachversteuerung/2910172", nullptr},
    {"Regel_34a_EM_2015_102100012", "/34a_EM/Nachversteuerung/Regel_34a_EM_2015_102100012", "102100012",
     "Es wurde angegeben, dass eine Übertragung / Einbringung zum Buchwert des gesamten Betriebes / Mitunternehmeranteils nach § 6 Absatz 3 EStG oder nach § 24 UmwStG erfolgt ist. Es fehlt jedoch das Datum, zu dem der gesamte Betrieb / Mitunternehmeranteil übertragen / zum Buchwert eingebracht wurde.",
     "Fehler", 2, kRef_Regel_34a_EM_2015_102100012, "/34a_EM/Nachversteuerung/2910172", nullptr},
    {"Name_Pflicht_2920001", "/34a_EF/Allgemeine_Angaben/Name_Pflicht_2920001", "2900015",
     "Der Name der Ehefrau / von Person B muss angegeben werden.",
     "Fehler", 1, kRef_Name_Pflicht_2920001, "/34a_EF/Allgemeine_Angaben/2920001", nullptr},
    {"Name_bedingt_Pflicht_2920001", "/34a_EF/Allgemeine_Angaben/Name_bedingt_Pflicht_2920001", "2900025",
     "Auf der Anlage 34a wurde ein Vorname angegeben, der Name wurde jedoch nicht erklärt (Ehefrau / Person B).",
     "Fehler", 2, kRef_Name_bedingt_Pflicht_2920001, "/34a_EF/Allgemeine_Angaben/2920001", nullptr},
    {"Einkunftsart_Pflicht_2920041", "/34a_EF/Allgemeine_Angaben/Einkunftsart_Pflicht_2920041", "2900035",
     "Auf jeder Anlage 34a ist die Einkunftsart anzugeben (Ehefrau / Person B).",
     "Fehler", 1, kRef_Einkunftsart_Pflicht_2920041, "/34a_EF/Allgemeine_Angaben/2920041", nullptr},
    {"Betriebsbezeichnung_Pflicht_2920051", "/34a_EF/Allgemeine_Angaben/Betriebsbezeichnung_Pflicht_2920051", "2900055",
     "Auf jeder Anlage 34a ist die Betriebsbezeichnung anzugeben (Ehefrau / Person B).",
     "Fehler", 1, kRef_Betriebsbezeichnung_Pflicht_2920051, "/34a_EF/Allgemeine_Angaben/2920051", nullptr},
    {"Summenpruefung_EF", "/34a_EF/Beguenstigungsbetrag/Summenpruefung_EF", "2900095",
     "Die Summe aus dem Gewinn aus der Veräußerung / Aufgabe eines Teilbetriebs, für den § 16 Absatz 4 oder § 34 Absatz 3 EStG in Anspruch genommen wird und dem ermäßigt zu besteuernden Betrag des nicht entnommenen Gewinns darf den Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums) nicht übersteigen.",
     "Fehler", 3, kRef_Summenpruefung_EF, "/34a_EF/Beguenstigungsbetrag/2920061", nullptr},
    {"Beguenstigungsbetrag_2900105", "/34a_EF/Beguenstigungsbetrag/Beguenstigungsbetrag_2900105", "2900105",
     "Auf jeder Anlage 34a sind der ermäßigt zu besteuernde Betrag des nicht entnommenen Gewinns und der steuerpflichtige Gewinn (einschließlich Veräußerungsgewinn vor Abzug des Freibetrags nach § 16 Absatz 4 EStG) oder mindestens eine der Angaben zur Nachversteuerung sowie Übertragung / Einbringung des gesamten Betriebs / Mitunternehmeranteils anzugeben (Ehefrau / Person B).",
     "Fehler", 5, kRef_Beguenstigungsbetrag_2900105, "/34a_EF/Beguenstigungsbetrag/2920121", nullptr},
    {"Regel_34a_EF_2015_102150010", "/34a_EF/Beguenstigungsbetrag/Regel_34a_EF_2015_102150010", "102150010",
     "Neben der Angabe des ermäßigt zu besteuernden Betrages ist auch der Gewinn nach § 4 Absatz 1 Satz 1 oder § 5 EStG (bei Land- und Forstwirten: Gewinn des Veranlagungszeitraums) anzugeben (Ehefrau / Person B).",
     "Fehler", 2, kRef_Regel_34a_EF_2015_102150010, "/34a_EF/Beguenstigungsbetrag/2920061", nullptr},
    {"Nachversteuerung_102100002", "/34a_EF/Nachversteuerung/Nachversteuerung_102100002", "102100002",
     "Es wurde ein Name / die Namen der übernehmenden Person(en) des Betriebes / des Mitunternehmeranteils eingetragen, die Angabe, dass der Betrieb / der Mitunternehmeranteil vollständig nach § 6 Absatz 3 übertragen wurde fehlt jedoch.",
     "Fehler", 2, kRef_Nachversteuerung_102100002, "/34a_EF/Nachversteuerung/2920171", nullptr},
    {"Nachversteuerung_102100004", "/34a_EF/Nachversteuerung/Nachversteuerung_102100004", "102100004",
     "Es wurde angegeben, dass der Betrieb / der Mitunternehmeranteil nach § 6 Absatz 3 EStG übertragen wurde, der Name / die Namen der übernehmenden Person(en) des Betriebes / des Mitunternehmeranteils fehlt jedoch.",
     "Fehler", 2, kRef_Nachversteuerung_102100004, "/34a_EF/Nachversteuerung/2920171", nullptr},
    {"Nachversteuerung_102100006", "/34a_EF/Nachversteuerung/Nachversteuerung_102100006", "102100006",
     "Es wurde ein Datum angegeben, zu dem der gesamte Betrieb / Mitunternehmeranteil übertragen / zum Buchwert eingebracht wurde. Bitte geben Sie auch an, ob dies nach § 6 Absatz 3 EStG oder nach § 24 UmwStG erfolgt ist.",
     "Fehler", 2, kRef_Nachversteuerung_102100006, "/34a_EF/Nachversteuerung/2920171", nullptr},
    {"Beguenstigungsbetrag_2900115", "/34a_EF/Nachversteuerung/Beguenstigungsbetrag_2900115", "2900115",
     "Werden auf der Anlage 34a Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG erklärt, so sind auch die Entnahmen des Wirtschaftsjahres (bei Land- und Forstwirten: im Veranlagungszeitraum) anzugeben (Ehefrau / Person B).",
     "Fehler", 2, kRef_Beguenstigungsbetrag_2900115, "/34a_EF/Nachversteuerung/2920141", nullptr},
    {"Beguenstigungsbetrag_2900125", "/34a_EF/Nachversteuerung/Beguenstigungsbetrag_2900125", "2900125",
     "Die auf der Anlage 34a erklärten Entnahmen für Erbschaft- / Schenkungsteuer im Sinne des § 34a Absatz 4 Satz 3 EStG übersteigen die Entnahmen des Wirtschaftsjahres (bei Land- und Forstwirten: im Veranlagungszeitraum) (Ehefrau / Person B).",
     "Fehler", 2, kRef_Beguenstigungsbetrag_2900125, "/34a_EF/Nachversteuerung/2920141", nullptr},
    {"Regel_34a_EF_2015_102150009", "/34a_EF/Nachversteuerung/Regel_34a_EF_2015_102150009", "102150009",
     "Es wurde eine vollständige Zwangsnachversteuerung erklärt und gleichzeitig wurden Angaben zur Höhe einer freiwilligen Nachversteuerung beziehungsweise zur vollständigen Übertragung des nachversteuerungspflichtigen Betrags vorgenommen. Die Kombination dieser Eingaben schließt sich aus (Ehefrau / Person B).",
     "Fehler", 7, kRef_Regel_34a_EF_2015_102150009, "/34a_EF/Nachversteuerung/2920171", nullptr},
    {"Regel_34a_EF_2015_102150011", "/34a_EF/Nachversteuerung/Regel_34a_EF_2015_102150011", "102150011",
     "Das erklärte Datum der Übertragung / Einbringung des Betriebs / Mitunternehmeranteils liegt außerhalb des aktuellen Feststellungszeitraums (Ehefrau / Person B).",
     "Fehler", 1, kRef_Regel_34a_EF_2015_102150011, "/34a_EF/Nachversteuerung/2920172", nullptr},
    {"Regel_34a_EF_2015_102150012", "/34a_EF/Nachversteuerung/Regel_34a_EF_2015_102150012", "102150012",
     "Es wurde angegeben, dass eine Übertragung / Einbringung zum Buchwert des gesamten Betriebes / Mitunternehmeranteils nach § 6 Absatz 3 EStG oder nach § 24 UmwStG erfolgt ist. Es fehlt jedoch das Datum, zu dem der gesamte Betrieb / Mitunternehmeranteil übertragen / zum Buchwert eingebracht wurde.",
     "Fehler", 2, kRef_Regel_34a_EF_2015_102150012, "/34a_EF/Nachversteuerung/2920172", nullptr},
    {"Vorsatzdaten_unterfallart_Pflichtfeld_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_unterfallart_Pflichtfeld_kavo", "10425",
     "Die Unterfallart muss im Feld $unterfallart@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_unterfallart_Pflichtfeld_kavo, "/Vorsatzdat/Vorsatzdaten/unterfallart", nullptr},
    {"Vorsatzdaten_AbsName_Pflichtfeld_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_AbsName_Pflichtfeld_kavo", "10100",
     "Der Absendername muss im Feld $AbsName@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_AbsName_Pflichtfeld_kavo, "/Vorsatzdat/Vorsatzdaten/AbsName", nullptr},
    {"Vorsatzdaten_AbsStr_Pflichtfeld_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_AbsStr_Pflichtfeld_kavo", "10110",
     "Die Straße des Absenders muss im Feld $AbsStr@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_AbsStr_Pflichtfeld_kavo, "/Vorsatzdat/Vorsatzdaten/AbsStr", nullptr},
    {"Vorsatzdaten_AbsOrt_Pflichtfeld_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_AbsOrt_Pflichtfeld_kavo", "10130",
     "Der Ort des Absenders muss im Feld $AbsOrt@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_AbsOrt_Pflichtfeld_kavo, "/Vorsatzdat/Vorsatzdaten/AbsOrt", nullptr},
    {"Vorsatzdaten_ID_nicht_erlaubt_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_ID_nicht_erlaubt_kavo", "10079",
     "Die Angabe einer Identifikationsnummer der steuerpflichtigen Person / Ehemann / Person A im Feld $ID@-2@1@1$ ist derzeit nur bei der Einkommensteuererklärung für unbeschränkt Steuerpflichtige ab dem Veranlagungszeitraum 2007 und bei der Einkommensteuererklärung für beschränkt Steuerpflichtige ab dem Veranlagungszeitraum 2011 erlaubt.",
     "Fehler", 1, kRef_Vorsatzdaten_ID_nicht_erlaubt_kavo, "/Vorsatzdat/Vorsatzdaten/ID", nullptr},
    {"Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo", "10080",
     "Die Angabe einer Identifikationsnummer der Ehefrau / Person B im Feld $IDEhefrau@-2@1@1$ ist derzeit nur bei der Einkommensteuererklärung für unbeschränkt Steuerpflichtige ab dem Veranlagungszeitraum 2007 erlaubt.",
     "Fehler", 1, kRef_Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo, "/Vorsatzdat/Vorsatzdaten/IDEhefrau", nullptr},
    {"Vorsatzdaten_vorgang_Pflichtfeld_kavo", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_vorgang_Pflichtfeld_kavo", "10427",
     "Der Vorgang muss im Feld $vorgang@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_vorgang_Pflichtfeld_kavo, "/Vorsatzdat/Vorsatzdaten/vorgang", nullptr},
    {"Vorsatzdaten_Zeitraum_Pflichtfeld", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_Zeitraum_Pflichtfeld", "109000004",
     "Der Zeitraum muss im Feld $Zeitraum@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_Zeitraum_Pflichtfeld, "/Vorsatzdat/Vorsatzdaten/Zeitraum", nullptr},
    {"Vorsatzdaten_Zeitraum_VZ", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_Zeitraum_VZ", "109000005",
     "Der Zeitraum im Feld $Zeitraum@-2@1@1$ muss dem Veranlagungsjahr entsprechen.",
     "Fehler", 1, kRef_Vorsatzdaten_Zeitraum_VZ, "/Vorsatzdat/Vorsatzdaten/Zeitraum", nullptr},
    {"Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", "10434",
     "Es wurde im Feld $ordNrArt@-2@1@1$ angegeben, dass bei der Steuererklärung eine sogenannte Neuaufnahme vorgenommen werden soll, da keine Steuernummer vorhanden ist. Im Feld $StNr@-2@1@1$ wurde jedoch eine Steuernummer erklärt.",
     "Fehler", 2, kRef_Vorsatzdaten_ordNrArt_NeuaufnahmeStNr, "/Vorsatzdat/Vorsatzdaten/StNr", nullptr},
    {"Vorsatzdaten_ordNrArt_Pflichtfeld", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_ordNrArt_Pflichtfeld", "10423",
     "Die Art der Ordnungsnummer muss im Feld $ordNrArt@-2@1@1$ angegeben werden.",
     "Fehler", 1, kRef_Vorsatzdaten_ordNrArt_Pflichtfeld, "/Vorsatzdat/Vorsatzdaten/ordNrArt", nullptr},
    {"Vorsatzdaten_ordNrArt_Steuernummer", "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_ordNrArt_Steuernummer", "10433",
     "Es wurde im Feld $ordNrArt@-2@1@1$ angegeben, dass die Steuererklärung mit einer vorhandenen Steuernummer abgegeben wird. Diese Steuernummer ist im Feld $StNr@-2@1@1$ zu erklären.",
     "Fehler", 2, kRef_Vorsatzdaten_ordNrArt_Steuernummer, "/Vorsatzdat/Vorsatzdaten/StNr", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

}  // namespace

// The values are assigned by position, so their order has to follow the members of
// DatenartBeschreibung. Neighbours of the same type, such as the run of flags or the empty
// strings, could be swapped without a compile error. The year appears twice, and both are 2018
// here. A const object at namespace scope is visible to other source files only if an extern
// declaration applies to it, unlike the tables above, which the unnamed namespace keeps local.
const DatenartBeschreibung kHeader = {
    "46.0.1", ',', kApplikationsBedingungen, kSortInfo, "34a", "34a", 2018,
    2018, "", "kavo", "3.5", "", true, 100, "generator", "kavogen", false,
    true, true, false, false, "", "", "", "1",
    "http://www.kavo.example/velkarxml/anhaenge/1", false, nullptr};

// A list of tables with two levels of endings. This array ends with nullptr; kFelder itself ends
// with the row whose number is -1 and whose names are null. A reader walks the outer list first
// and each table inside it, and needs both endings because no lengths are given. A second field
// table would go before the nullptr.
const FeldBeschreibung* const kFieldTables[] = {kFelder, nullptr};
// Built like kFieldTables; kRegeln ends with a row whose name is null. Its first two rules have a
// count of 0 and a null reference list, which is valid input, so a null list must not be taken for
// the end of the table. Only the null name marks that.
const RegelBeschreibung* const kRuleTables[] = {kRegeln, nullptr};

// Sections: path, maximum instance index, index fields, MaxUSB, USB index
// field, annotations.
const ContainerBeschreibung kContainerTabelle[] = {
    {"/ESt1A", 1, "", -1, "", nullptr},
    {"/ESt1A/Allgemeine_Angaben", 0, "", -1, "", nullptr},
    {"/34a_EM", 1, "", 100, "", nullptr},
    {"/34a_EM/Allgemeine_Angaben", 0, "", -1, "", nullptr},
    {"/34a_EM/Beguenstigungsbetrag", 0, "", -1, "", nullptr},
    {"/34a_EM/Nachversteuerung", 0, "", -1, "", nullptr},
    {"/34a_EM/Uebernahme_eines_nachversteuerungspflichtigen_Betrags", 0, "", -1,
     "", nullptr},
    {"/34a_EF", 1, "", 100, "", nullptr},
    {"/34a_EF/Allgemeine_Angaben", 0, "", -1, "", nullptr},
    {"/34a_EF/Beguenstigungsbetrag", 0, "", -1, "", nullptr},
    {"/34a_EF/Nachversteuerung", 0, "", -1, "", nullptr},
    {"/34a_EF/Uebernahme_eines_nachversteuerungspflichtigen_Betrags", 0, "", -1,
     "", nullptr},
    {"/Vorsatzdat", 1, "", -1, "", nullptr},
    {"/Vorsatzdat/Vorsatzdaten", 0, "", -1, "", nullptr},
    {nullptr, 0, nullptr, -1, nullptr, nullptr},
};

// Builds the rows that make fields mandatory depending on others. Each row names a group of
// condition fields and the result fields that go with it, and the results are always part of the
// group. Thus 2910002 on its own calls for 2910001. The names 2910182 and 2920182 occur as a
// condition but not as a result, since they are not needed for a transfer under § 24 UmwStG. A new
// row list is built on each call.
AdditivPflichtfelder erzeugeAdditivPflichtfelder(
    const IMetaDataValidierung* meta) {
  // Condition patterns and result patterns of each row.
  static const char* const kZeilen[][2] = {
      {"2920001[-1][1,1];2920002[-1][1,1]", "2920001[-1][1,1]"},
      {"2920061[-1][1,1];2920121[-1][1,1]", "2920061[-1][1,1]"},
      {"2920101[-1][1,1];2920141[-1][1,1]", "2920101[-1][1,1]"},
      {"2910001[-1][1,1];2910002[-1][1,1]", "2910001[-1][1,1]"},
      {"2910061[-1][1,1];2910121[-1][1,1]", "2910061[-1][1,1]"},
      {"2910101[-1][1,1];2910141[-1][1,1]", "2910101[-1][1,1]"},
      {"2920171[-1][1,1];2920172[-1][1,1];2920182[-1][1,0]",
       "2920171[-1][1,1];2920172[-1][1,1]"},
      {"2910171[-1][1,1];2910172[-1][1,1];2910182[-1][1,0]",
       "2910171[-1][1,1];2910172[-1][1,1]"},
  };
  // Filled in the order of kZeilen, which starts with the second person; the order of the finished
  // rows is therefore not that of the form.
  AdditivPflichtfelder rows;
  // The binding takes apart the two strings of a row. The loop knows the size of the array, so
  // kZeilen needs no closing entry, unlike the tables that are passed on as pointers.
  for (const auto& [bedingungen, results] : kZeilen) {
    // The patterns use a compact form of the references above: field name, then -1 in brackets,
    // then "1,1" or "1,0", with a semicolon between fields. The first row therefore yields two
    // condition patterns and one result pattern. Fields are given by name here and not by number,
    // so renumbering kFelder leaves these strings untouched, while renaming a field does not. The
    // same meta pointer goes into every row.
    rows.emplace_back(meta, parsePatternListe(bedingungen),
                        parsePatternListe(results), "0-0", "0-0");
  }
  return rows;
}

// Builds the set of permitted characters as 16-bit Unicode values. The result is close to ISO
// 8859-15: the printable ASCII range, selected Latin-1 characters and eight additional ones. A
// character outside the set, for example a tab (0x09) or a no-break space (0xA0), is not
// contained. The pieces do not overlap and add up to 188 entries.
ErlaubteZeichen erlaubteZeichen() {
  // Line feed and carriage return are the two control characters in the set; the ranges below
  // begin at the space and add no others.
  ErlaubteZeichen chars = {0x0A, 0x0D};
  // Adds a closed range, with both ends included, which is why a single character is written with
  // the same value twice.
  const auto range = [&chars](uint16_t von, uint16_t bis) {
    // The counter is wider than the limits on purpose. With a 16-bit counter and an upper limit of
    // 0xFFFF, the increment would wrap to 0 and the loop would never end. The cast back loses
    // nothing, since c is never larger than bis.
    for (uint32_t c = von; c <= bis; ++c) chars.insert(static_cast<uint16_t>(c));
  };
  // Space to tilde, 95 characters. The range stops before 0x7F, the delete character.
  range(0x20, 0x7E);
  // Three characters from the inverted exclamation mark to the pound sign. The currency sign 0xA4
  // that follows is left out, and in ISO 8859-15 its place is taken by the euro sign, which is
  // added at the end by its Unicode value.
  range(0xA1, 0xA3);
  range(0xA5, 0xA5);
  // The section sign, which the texts of this annex use throughout. Its neighbours 0xA6 and 0xA8
  // are not included.
  range(0xA7, 0xA7);
  range(0xAA, 0xAC);
  // Starts after 0xAD, the soft hyphen, which is invisible in most output, and ends before the
  // acute accent 0xB4.
  range(0xAE, 0xB3);
  range(0xB5, 0xB5);
  // Ends before the fractions 0xBC to 0xBE, three more of the positions that ISO 8859-15 assigns
  // differently.
  range(0xB9, 0xBB);
  // The longest Latin-1 stretch, 65 characters, with the German umlauts and the sharp s as well as
  // the multiplication and division signs.
  range(0xBF, 0xFF);
  // The eight characters that ISO 8859-15 has in place of Latin-1 ones: the ligature OE, S and Z
  // with caron, each in both cases, Y with diaeresis and the euro sign. They are listed by their
  // Unicode values above 0xFF, not by their ISO 8859-15 byte positions, so text has to be decoded
  // to Unicode before it is compared with the set.
  for (const uint16_t c : {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D,
                           0x017E, 0x20AC}) {
    chars.insert(c);
  }
  return chars;
}

}  // namespace kavo_34a_2018

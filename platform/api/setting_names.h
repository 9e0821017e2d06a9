#ifndef KAVO_PLATFORM_API_SETTING_NAMES_H_
#define KAVO_PLATFORM_API_SETTING_NAMES_H_

// Names of the host settings that the plug-in reads, exactly as they are
// handed to HostSettings.
namespace kavo::plugin2 {

// Text: the day (YYYYMMDD, optionally followed by HHMMSS) the rules of a test
// case take as today.
inline constexpr char kSettingTestDatum[] = "test.datum";
// Integers: the most error and hint entries written to a processing result.
inline constexpr char kSettingMaxFehler[] = "ergebnis.max_fehler";
inline constexpr char kSettingMaxHinweise[] = "ergebnis.max_hinweise";
// Boolean: the rule runtime's debug and trace output.
inline constexpr char kSettingRegelLogger[] = "regel.logger";
// Text: an external print template, its text or a path to a local file.
inline constexpr char kSettingDruckvorlage[] = "kavo.print.druckvorlage";

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_SETTING_NAMES_H_

/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * texts. The first word that is no option becomes the command, and it decides how later words are
 * read: --nds, the check options, the PDF folder options and status 64 take effect only after it.
 * parseOptions lends parseCheckOption its value-fetching lambda, so both advance the same index.
 * Wrong input leaves as a UsageError that already carries its exit status; how many arguments a
 * command takes is not checked here.
 */
#include "tools/kavo_options.h"

#include <charconv>
#include <system_error>

#include "platform/api/host_api.h"
#include "platform/api/setting_names.h"

namespace kavo::tools {
namespace {

constexpr char kInfoHelp[] =
    "Usage: kavo [OPTIONS] info\n"
    "Shows the plug-in's three version texts and types, its registrations in\n"
    "order with their information maps, and the properties of every data\n"
    "type that has a processing-information service.\n";

constexpr char kSchemaHelp[] =
    "Usage: kavo [OPTIONS] schema [NAME]\n"
    "Without NAME: the root schema name and the schema version of the first\n"
    "registered schema resolver. With NAME: writes the schema NAME, inflated,\n"
    "to standard output.\n";

constexpr char kSelectListHelp[] =
    "Usage: kavo [OPTIONS] selectlist [FIELD]\n"
    "Asks the first registered select-list service for the select lists of\n"
    "FIELD (a path or field id; all fields without FIELD) and writes the XML\n"
    "it answers to standard output, then the result code to standard error.\n"
    "Exit status 0 for result code 0, 3 for any other code.\n";

constexpr char kReadHelp[] =
    "Usage: kavo [OPTIONS] read [--nds] FILE\n"
    "Hands the bytes of FILE ('-': standard input) unchanged to the first\n"
    "registered data-processing service, as an EDS declaration or, with\n"
    "--nds, as an NDS declaration. Shows the ticket of every data block and\n"
    "the dump of the data list on standard output; the plug-in's log lines\n"
    "and a last line 'result code: N' go to standard error.\n"
    "Exit status: 0 for result code 0, 3 for any other code, 64 for wrong\n"
    "arguments of the command.\n";

constexpr char kWriteNdsHelp[] =
    "Usage: kavo [OPTIONS] write-nds [--nds] FILE\n"
    "Reads FILE as the read command does, then has the service write the\n"
    "declaration as NDS and writes that text to standard output. The log\n"
    "lines and a last line 'result code: N' (of the write, or of the read\n"
    "when that failed) go to standard error.\n"
    "Exit status: 0 for result code 0, 3 for any other code, 64 for wrong\n"
    "arguments of the command.\n";

constexpr char kCheckHelp[] =
    "Usage: kavo [OPTIONS] check [CHECK OPTIONS] FILE\n"
    "Hands the bytes of FILE ('-': standard input) unchanged to the\n"
    "data-processing service of the data type as an EDS declaration (an NDS\n"
    "declaration with --nds), then has it process the declaration as the host\n"
    "does, with an empty incoming result XML. Writes the processing-result\n"
    "XML to standard output when the result code is 0, 610001002 or\n"
    "610001003; the plug-in's log lines and a last line 'result code: N' (of\n"
    "the processing, or of the read when that failed) go to standard error.\n"
    "\n"
    "Check options (the host's request settings):\n"
    "  --nds                   FILE is an NDS declaration\n"
    "  --datenart 34a|34aDueQPL\n"
    "                          data type of the request (default 34a)\n"
    "  --vorgang TEXT          the request's Vorgang (default send-Auth)\n"
    "  --producer-key TEXT     the producer key of the request (default empty)\n"
    "  --no-errors             the result XML carries no errors\n"
    "  --hints                 the result XML carries hints (hint rules run)\n"
    "  --no-success-details    Erfolg without TeleNummer and Ordnungsbegriff\n"
    "  --first-page-only       validate the fields of the first page only\n"
    "  --test-case             the request is a test case\n"
    "  --test-date YYYYMMDD[HHMMSS]\n"
    "                          the day the rules take as today (test cases)\n"
    "  --max-errors N          at most N error entries (default 20)\n"
    "  --max-hints N           at most N hint entries (default 20)\n"
    "  --pdf DIR               after the check, print each data block of a\n"
    "                          declaration without findings to a PDF in the\n"
    "                          existing folder DIR; the file names go to\n"
    "                          standard error as 'PDF: NAME' (refused as\n"
    "                          'kavo print --help' says)\n"
    "Any other host setting through the global --set NAME=VALUE.\n"
    "\n"
    "Exit status: 0 for result code 0, 1 for 610001002 (findings), 2 for\n"
    "610001003 (hints only), 3 for any other code or a failed print, 64 for\n"
    "wrong arguments of the command or a refused print.\n";

constexpr char kPrintHelp[] =
    "Usage: kavo [OPTIONS] print [CHECK OPTIONS] --out DIR FILE\n"
    "Reads and processes FILE as 'kavo check' does, then, when the\n"
    "processing found no errors (result code 0 or 610001003), prints each\n"
    "data block of the declaration through the stand-in print engine to a\n"
    "PDF in the existing folder DIR and writes the names of the PDFs to\n"
    "standard output, one a line. The PDF is named after the declaration\n"
    "(Zeitraum, data type, tax number and identification numbers). The\n"
    "stand-in host prints tax numbers as given and knows no tax-office\n"
    "names. Log lines and a last line 'result code: N' (of the print, else\n"
    "of the processing) go to standard error. The check options are those\n"
    "of 'kavo check --help'. The print parameters carry what the request\n"
    "knows: the Vorgang (send-Auth, the default, and every Vorgang that\n"
    "starts with it is an authenticated sending) and, with --test-case, the\n"
    "Testmerker of a test case.\n"
    "\n"
    "A data type whose property allowPrinting is false prints nothing, nor\n"
    "does --first-page-only unless allowFirstPagePrinting is true: the\n"
    "command is refused before FILE is read (also for check --pdf).\n"
    "\n"
    "Exit status: as for check; 3 when printing failed; 64 for wrong\n"
    "arguments of the command or a refused print.\n";

// The status of a usage error once `command` is known.
int usageStatus(const std::string& command) {
  // The command is empty until its word has been read, which counts as no declaration command. So
  // "--bogus info" ends with 2, while "read --bogus x" ends with 64.
  return isDeclarationCommand(command) ? kExitCommandUsage : 2;
}

// The starting point of every parse, whatever the command. The check options only overwrite single
// members, so a value not set here keeps the default of host::ControlData::Values.
host::ControlData::Values checkRequestDefaults() {
  host::ControlData::Values values;
  values.datenart = "34a";
  values.vorgang = "send-Auth";
  values.wantsErrors = true;
  values.wantsHints = false;
  values.wantsSuccessDetailA = true;
  return values;
}

// The text of a --max-errors or --max-hints value: a number from 0.
std::string countArgument(const std::string& option, const std::string& text) {
  // from_chars leaves the number untouched when it finds none, so the start value -1 also stays
  // below the allowed range.
  int32_t count = -1;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), count);
  // Three tests are needed: "" and a number too large for int32_t set the error, "12x" parses as
  // 12 but stops before the x, and "-1" parses whole but is negative. A leading plus sign is
  // refused too, since from_chars does not accept one.
  if (error != std::errc() || end != text.data() + text.size() || count < 0) {
    throw UsageError(option + " needs a number from 0, got '" + text + "'",
                     kExitCommandUsage);
  }
  // The text goes back unchanged, not the parsed number, because it becomes the right side of a
  // name=value setting. "007" therefore stays "007".
  return text;
}


// One option of the check command; false when `arg` is none.
template <typename Value>
bool parseCheckOption(const std::string& arg, Value value, Options& options) {
  // `value` is a callable that consumes the next argument, so it may be called only in the branch
  // that has recognised its option, and only once. When no branch matches, the index has not moved
  // and the caller can go on testing `arg`.
  host::ControlData::Values& r = options.request;
  if (arg == "--datenart") {
    r.datenart = value();
    // Compared exactly, with case. Other data types end here with status 64, before a plug-in is
    // involved.
    if (r.datenart != "34a" && r.datenart != "34aDueQPL") {
      throw UsageError("--datenart needs 34a or 34aDueQPL, got '" +
                           r.datenart + "'",
                       kExitCommandUsage);
    }
  } else if (arg == "--vorgang") {
    // Taken as given: no list of known values is checked here.
    r.vorgang = value();
  } else if (arg == "--producer-key") {
    r.producerKey = value();
  } else if (arg == "--no-errors") {
    r.wantsErrors = false;
  } else if (arg == "--hints") {
    r.wantsHints = true;
  } else if (arg == "--no-success-details") {
    r.wantsSuccessDetailA = false;
  } else if (arg == "--first-page-only") {
    r.firstPageOnly = true;
  } else if (arg == "--test-case") {
    r.testCase = true;
  } else if (arg == "--test-date") {
    // The date is not checked here. A malformed one travels on as a setting, and the tests expect
    // result code 610001861 for 2018123x in a test case.
    options.requestSettings.push_back(std::string(plugin2::kSettingTestDatum) +
                                      "=" + value());
  } else if (arg == "--max-errors") {
    // Repeating the option appends a second entry instead of replacing the first; configureHost
    // adds the entries in this order, after the --set flags.
    options.requestSettings.push_back(std::string(plugin2::kSettingMaxFehler) +
                                      "=" + countArgument(arg, value()));
  } else if (arg == "--max-hints") {
    options.requestSettings.push_back(
        std::string(plugin2::kSettingMaxHinweise) + "=" +
        countArgument(arg, value()));
  } else {
    // Lets parseOptions go on to its test for unknown options.
    return false;
  }
  return true;
}

}  // namespace

// Stands outside the unnamed namespace because the header declares it extern; that earlier
// declaration gives the const array external linkage.
const char kMainHelp[] =
    "Usage: kavo [OPTIONS] COMMAND [ARGS]\n"
    "Loads a plug-in through the stand-in host and asks its services.\n"
    "\n"
    "Options:\n"
    "  --plugin PATH      plug-in library to load (default: libkavo34a.so\n"
    "                     in the folder of this program)\n"
    "  --settings FILE    read host settings from FILE (name=value lines)\n"
    "  --set NAME=VALUE   set one host setting; wins over --settings\n"
    "  --producers FILE   read producer data from FILE (key=property,...)\n"
    "  --log-level N      show plug-in log lines of level N and above\n"
    "                     (0 trace, 1 detail, 2 info, 3 warning, 4 error;\n"
    "                     default 3)\n"
    "  --no-logger        offer no logger to the plug-in\n"
    "  --help             show this help\n"
    "\n"
    "Commands:\n"
    "  info               versions, registrations and data-type properties\n"
    "  schema [NAME]      root schema name and version; with NAME, write\n"
    "                     that schema, inflated, to standard output\n"
    "  selectlist [FIELD] select lists of FIELD (all fields without one)\n"
    "  read [--nds] FILE  read a declaration and show what the host sees\n"
    "  write-nds [--nds] FILE\n"
    "                     read a declaration and write it back as NDS\n"
    "  check [OPTIONS] FILE\n"
    "                     read a declaration and process it: checks, rules,\n"
    "                     enrichment; writes the processing-result XML\n"
    "  print [OPTIONS] --out DIR FILE\n"
    "                     check a declaration and print each data block to a\n"
    "                     PDF in DIR\n"
    "\n"
    "Exit status 1, after a line 'kavo: error: ...', when the program itself\n"
    "fails (a file, settings or plug-in that cannot be read or loaded), 2 for\n"
    "wrong options; each command names its other statuses.\n"
    "Run 'kavo COMMAND --help' for help on a command.\n";

// Decides two things in the parser: whether --nds is known, and whether a usage error ends with 64
// or 2. A new command that reads a declaration has to be added here as well as in commandHelp.
bool isDeclarationCommand(const std::string& command) {
  return command == "read" || command == "write-nds" || command == "check" ||
         command == "print";
}

// The pointers lead to constant arrays that live as long as the program, so the caller frees
// nothing but must test for null before printing.
const char* commandHelp(const std::string& command) {
  return command == "info"         ? kInfoHelp
         : command == "schema"     ? kSchemaHelp
         : command == "selectlist" ? kSelectListHelp
         : command == "read"       ? kReadHelp
         : command == "write-nds"  ? kWriteNdsHelp
         : command == "check"      ? kCheckHelp
         : command == "print"      ? kPrintHelp
                                   : nullptr;
}

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  // Set before the loop, so that a check option met later overrides its default.
  options.request = checkRequestDefaults();
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Bound to the element, not to the index: after value() has advanced `i`, `arg` still names
    // the option, which the error texts rely on.
    const std::string& arg = args[i];
    // Steps `i` to the next argument and returns a reference into `args`. The loop's own ++i then
    // passes over the value. Whatever follows is taken, even if it starts with a dash: "--plugin
    // --help" makes "--help" the plug-in path.
    auto value = [&]() -> const std::string& {
      // For {"info", "--plugin"} the option has index 1, and 2 >= 2 means that nothing follows.
      // The status is 2 because info is no declaration command; "check --max-hints" gives 64.
      if (i + 1 >= args.size())
        throw UsageError("option " + arg + " needs a value",
                         usageStatus(options.command));
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so an unknown option after --help is still an error.
      options.help = true;
    } else if (arg == "--plugin") {
      // A repeated option replaces the earlier value, whereas --settings and --set collect theirs
      // in order.
      options.plugin = value();
    } else if (arg == "--settings") {
      options.settingsFiles.push_back(value());
    } else if (arg == "--set") {
      options.settingFlags.push_back(value());
    } else if (arg == "--producers") {
      options.producers = value();
    } else if (arg == "--log-level") {
      const std::string& text = value();
      int32_t level = -1;
      const auto [end, error] =
          std::from_chars(text.data(), text.data() + text.size(), level);
      // The whole text must be a number between the trace and the error level. "5" is out of
      // range, "2x" leaves a rest, and an empty text sets the error.
      if (error != std::errc() || end != text.data() + text.size() ||
          level < plugin2::kLogTrace || level > plugin2::kLogError) {
        throw UsageError(
            "--log-level needs a level from 0 to 4, got '" + text + "'",
            usageStatus(options.command));
      }
      options.logLevel = level;
    } else if (arg == "--no-logger") {
      options.logger = false;
    } else if (arg == "--nds" && isDeclarationCommand(options.command)) {
      // Reached only when a declaration command has come before. In "--nds info" the command is
      // still empty, so the word falls through to the unknown options.
      options.nds = true;
    } else if ((options.command == "check" && arg == "--pdf") ||
               (options.command == "print" && arg == "--out")) {
      // Both commands fill the same member. --out after check, or --pdf after print, matches
      // neither pair and ends as an unknown option.
      options.pdfFolder = value();
    } else if ((options.command == "check" || options.command == "print") &&
               parseCheckOption(arg, value, options)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" has size 1 and is not caught here, so it becomes an argument that stands for
      // standard input. Check options given before their command, or with another command, do end
      // here, and so does a file name that starts with a dash.
      throw UsageError("unknown option " + arg, usageStatus(options.command));
    } else if (options.command.empty()) {
      // The word is not compared with the known commands, so an unknown one is stored like any
      // other, and its usage errors carry status 2.
      options.command = arg;
    } else {
      // Everything after the command that is no option, in the order given. Global options may
      // stand between these words or after them.
      options.arguments.push_back(arg);
    }
  }
  return options;
}

}  // namespace kavo::tools

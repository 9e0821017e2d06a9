#ifndef KAVO_COMP_KAVOVYT2_AUSWAHL_LISTEN_WRITER_H_
#define KAVO_COMP_KAVOVYT2_AUSWAHL_LISTEN_WRITER_H_

#include <map>
#include <string>
#include <vector>

namespace kavo::vyt2 {

// The namespace of the select-list XML.
inline constexpr char kAuswahlListenNamespace[] =
    "http://www.kavo.example/KavoXML/1.0/KavoGetAuswahlListen";

// Collects select lists by field key and writes them as
// "KavoGetAuswahlListen" XML, appended to a caller's text (which must
// outlive the writer). Lists come out in byte-wise key order; adding a key
// that is present keeps the first list. Nothing is written when no list was
// added.
class AuswahlListenWriter {
 public:
  explicit AuswahlListenWriter(std::string& target) : target_(target) {}
  AuswahlListenWriter(const AuswahlListenWriter&) = delete;
  AuswahlListenWriter& operator=(const AuswahlListenWriter&) = delete;
  // Writes what is still pending; a writer failure is swallowed here, so
  // call write to see it.
  ~AuswahlListenWriter();

  void addList(const std::string& fieldKey,
               const std::vector<std::string>& values);
  // Appends the XML of the lists added so far (once; later calls and the
  // destructor write nothing more). True when anything was written.
  bool write();

 private:
  std::string& target_;
  std::map<std::string, std::vector<std::string>> lists_;
  bool written_ = false;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_AUSWAHL_LISTEN_WRITER_H_

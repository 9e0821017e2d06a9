#ifndef KAVO_COMP_KAVOVYT2_IO_ERKLAERUNGSSTEUER_READER_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKLAERUNGSSTEUER_READER_H_

#include <cstdint>
#include <string>
#include <xercesc/util/XercesDefs.hpp>

#include "comp/kavovyt2/model/meta_answers.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "platform/api/facilities.h"
#include "platform/api/host_context.h"
#include "platform/api/request.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// Reads the XML text of a request, in the EDS or the NDS format, into one
// declaration and hands it to the request in a new VYTNutzdatenListe,
// together with the span of the data block inside the text. The text is
// parsed in place by the safe SAX2 reader: no DTD, schema or external
// entity is loaded, entity expansion is bounded, elements nest at most
// ErklHandler::kMaxDepth deep, and a text holding a NUL byte is refused
// before it is parsed. Every malformed input gives a result code
// other than 0 and leaves the request untouched; only out of memory (as
// std::bad_alloc) and exceptions that are no standard exceptions leave the
// operations. One reader serves one call; it keeps nothing afterwards but
// the field paths it adds to the directory it is given. The reads of one
// thread share one parser, unless a document has grown it.
class ErklaerungssteuerReader {
 public:
  // `fieldPaths` may be null; given, the reads take the field paths from it
  // and it must outlive the reader.
  explicit ErklaerungssteuerReader(plugin2::IHostContext* context,
                                   FieldPathDirectory* fieldPaths = nullptr)
      : context_(context), fieldPaths_(fieldPaths) {}

  // 0, or the code of the failure (610301006 for nearly every one,
  // 610301109 for a second Nutzdaten, 610301110 for a second
  // Nutzdatenblock).
  int32_t readEds(plugin2::DataProcessingRequest& request,
                  const velkarrules_46_0::IMetaDatenartVZApp& meta);
  int32_t readNds(plugin2::DataProcessingRequest& request,
                  const velkarrules_46_0::IMetaDatenartVZApp& meta);

  // Parses `xml` into `erkl` with the handler of the format (`nds`). On
  // success the data-block offsets are kept for the span.
  int32_t readErklXmlDaten(VYTErklDaten& erkl, bool nds, const std::string& xml,
                           const velkarrules_46_0::IMetaDatenartVZApp& meta);

 private:
  enum class Format { kEds, kNds };
  int32_t read(plugin2::DataProcessingRequest& request,
               const velkarrules_46_0::IMetaDatenartVZApp& meta, Format format);
  // One parse of `xml` into `erkl`: its result code.
  int32_t parse(VYTErklDaten& erkl, bool nds, const std::string& xml,
                const velkarrules_46_0::IMetaDatenartVZApp& meta,
                plugin2::IProgress* progress);

  plugin2::IHostContext* context_;
  FieldPathDirectory* fieldPaths_;
  XMLFilePos datenblockStart_ = 0;
  XMLFilePos datenblockEnde_ = 0;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKLAERUNGSSTEUER_READER_H_

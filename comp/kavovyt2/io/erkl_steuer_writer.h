#ifndef KAVO_COMP_KAVOVYT2_IO_ERKL_STEUER_WRITER_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKL_STEUER_WRITER_H_

#include <cstdint>
#include <map>
#include <string>

#include "comp/kavovyt2/model/vyt_daten.h"
#include "platform/api/host_context.h"
#include "platform/api/request.h"
#include "util/xml/xml_stream_writer.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// Result codes of writing a declaration.
inline constexpr int32_t kWrongNutzdaten = 610001001;
inline constexpr int32_t kWriteError = 610301001;

// Writes the one declaration of a request as NDS XML (the format the NDS
// reader reads) and hands the text to the request: the NutzdatenHeader, the
// Vorsatz (with its return-delivery settings when it has any) and the
// fields grouped into Vordrucke by Usb, container position in the meta model
// and running number. The meta model says which container a field belongs
// to, its format letter and whether it is written at all. On any failure
// the request gets nothing.
class ErklSteuerWriter {
 public:
  // `vordruckNames` maps a container name to the Vordruck name to write; a
  // container mapped to the empty text is not written as a Vordruck.
  // Returns 0; 610001001 when the request holds no list of exactly one
  // declaration; 610301001 when writing fails (a field unknown to the meta
  // model, an identifier without two indices, an unreadable Erstelldatum and
  // Erstellzeit). A meta-model value of an unexpected type throws
  // boost::bad_any_cast.
  static int32_t write(plugin2::IHostContext* context,
                       plugin2::DataProcessingRequest& request,
                       const velkarrules_46_0::IMetaDatenartVZApp& meta,
                       const std::map<std::string, std::string>& vordruckNames);

  // The NutzdatenHeader of `block`; `extra`, when not empty, is one more
  // Zusatz Info while the block holds fewer than ten.
  static void writeNutzdatenHeader(const VYTDaten& block,
                                   util::xml::XmlStreamWriter& writer,
                                   const std::string& extra);
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKL_STEUER_WRITER_H_

#ifndef KAVO_COMP_KAVOVYT2_MODEL_PDF_FILE_NAME_H_
#define KAVO_COMP_KAVOVYT2_MODEL_PDF_FILE_NAME_H_

#include <string>

namespace kavo::vyt2 {

// The PDF file name of one block: with `severalBlocks`, every "%t" of
// `configured` becomes the ticket or, without "%t", "_" and the ticket go
// before the extension; else the name as configured. The ticket is made
// safe for a file name first: every character outside [A-Za-z0-9._-]
// becomes "_". Empty when the configured name is empty or the ticket is "."
// or "..", so a block's file always stays in the configured folder.
std::string makePdfFileName(const std::string& configured,
                            const std::string& ticket, bool severalBlocks);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_PDF_FILE_NAME_H_

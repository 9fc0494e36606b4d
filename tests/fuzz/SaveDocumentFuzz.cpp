// Fuzz target: the saved-document reader.  Any text must either be read or refused with a
// message; a document that is read must write back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/save/SaveLoadData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    SaveLoadData document;
    std::string error;
    if (!SaveLoadData::FromJson(text, document, error)) {
        if (error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    std::string written = document.ToJson();
    SaveLoadData reread;
    if (!SaveLoadData::FromJson(written, reread, error) || reread.ToJson() != written) std::abort();
    return 0;
}

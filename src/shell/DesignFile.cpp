#include "shell/DesignFile.h"

#include <utility>

#include "base/Record.h"
#include "record/DesignFields.h"
#include "record/RecordImage.h"

namespace kolvar {

std::string encodeDesign(const DesignRecord& record) {
    RecordWriter w;
    ImageWriter v{w};
    visitDesignFields(record, v);
    return w.bytes();
}

bool decodeDesign(std::string_view bytes, DesignRecord& record) {
    RecordReader r(bytes);
    ImageReader v{r};
    DesignRecord fresh;
    visitDesignFields(fresh, v);
    if (!r.ok()) return false;
    record = std::move(fresh);
    return true;
}

bool writeDesignFile(const std::string& path, const DesignRecord& record) {
    return writeFileAtomic(path, encodeDesign(record));
}

bool readDesignFile(const std::string& path, DesignRecord& record) {
    std::string bytes;
    if (!readFile(path, bytes)) return false;
    return decodeDesign(bytes, record);
}

}  // namespace kolvar

// The date parser on any text: a valid date formats back to a text that parses to itself.
#include "domain/dates.h"

#include <cstdint>
#include <cstdlib>

using namespace kavendro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QDate d;
    const DateInput r = parseDate(text, d);
    if (r == DateInput::Valid) {
        if (!d.isValid())
            std::abort();
        QDate again;
        if (parseDate(formatDate(d), again) != DateInput::Valid || again != d)
            std::abort();
    } else if (!d.isNull()) {
        std::abort();
    }
    dateFromText(text);
    return 0;
}

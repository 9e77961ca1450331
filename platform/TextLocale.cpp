/*
 * Installs, for the calling thread only, a locale whose character conversions are C.UTF-8, and
 * restores the previous one on destruction; any failed step leaves the thread untouched and the
 * destructor then does nothing.
 */
#include "platform/TextLocale.h"

#include <clocale>
#include <locale.h>

namespace morvek::platform {

ScopedUtf8Conversions::ScopedUtf8Conversions() {
    locale_t current = uselocale(static_cast<locale_t>(0));
    if (current == static_cast<locale_t>(0))
        return;
    locale_t base = duplocale(current);
    if (base == static_cast<locale_t>(0))
        return;
    // On success newlocale takes over base, so base is freed here only when it fails.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
    if (utf8 == static_cast<locale_t>(0)) {
        freelocale(base);
        return;
    }
    previous_ = uselocale(utf8);
    installed_ = utf8;
}

ScopedUtf8Conversions::~ScopedUtf8Conversions() {
    if (!installed_)
        return;
    uselocale(static_cast<locale_t>(previous_));
    freelocale(static_cast<locale_t>(installed_));
}

} // namespace morvek::platform

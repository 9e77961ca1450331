#pragma once
// Colours are kept in the configuration and the tables as the 0x00BBGGRR values the suite has
// always used; the window toolkit wants RGB.

#include <QColor>

#include <cstdint>

namespace tolvix {

inline QColor WinColor(std::uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace tolvix

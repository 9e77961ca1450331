/*
 * Case-insensitive comparison, with byte order breaking ties so distinct names never tie.
 */
#include "rendomat/persistence/TextOrder.h"

#include "common/RB_Strings.h"

namespace rendomat {

bool TextLessIgnoreCase(const std::string& a, const std::string& b) {
    int order = morvek::CompareText(a, b);
    return order != 0 ? order < 0 : a < b;
}

} // namespace rendomat

#pragma once
// The texts of the progress line in the current language, as the encoder-output monitor and
// the progress window both need them.

#include "rendomat/encoder/Monitor.h"

namespace rendomat {

class TAppStrings;

ProgressTexts ProgressTextsFor(const TAppStrings& strings);

} // namespace rendomat

#pragma once
// The web addresses the main window opens. They are configuration: change them here.

#include "rendomat/ui/About.h"

namespace rendomat {

// The converter's product page (Help > Home page, toolbar "Home page"), shared with About.
inline constexpr const char* ProductPageUrl = ProductPageAddress;
// The publisher's home page (the link at the right of the profile bar) and its short form.
inline constexpr const char* PublisherHomeUrl = "https://www.morvek.example/";
inline constexpr const char* PublisherHomeShortText = "www.morvek.example";
// A public reference of FourCC video codec codes (the "Info" button beside the video tag).
inline constexpr const char* FourccReferenceUrl = "https://en.wikipedia.org/wiki/FourCC";

} // namespace rendomat

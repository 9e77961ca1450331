#include "rendomat/encoder/LineAssembler.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace rendomat {

LineAssembler::LineAssembler(std::vector<std::string>* list, FlushHandler onFlush)
    : list_(list), onFlush_(std::move(onFlush)), line_(kLineCapacity) {
    text_.reserve(kLineCapacity);
}

void LineAssembler::Feed(const char* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        const char c = data[i];
        if (c == '\n') {
            // A line end written as LF alone counts as CR LF, which is what a console program
            // that writes "\n" produces on the system these rules were made for.
            if (!afterCr_)
                Flush();
            newLine_ = true;
            afterCr_ = false;
            ++i;
            continue;
        }
        if (c == '\r') {
            Flush();
            afterCr_ = true;
            ++i;
            continue;
        }
        afterCr_ = false;
        // Copy the run of ordinary bytes up to the next line end or until the store is full.
        const std::size_t limit = std::min(size, i + (kLineCapacity - fill_));
        std::size_t j = i;
        while (j < limit && data[j] != '\n' && data[j] != '\r')
            ++j;
        std::memcpy(line_.data() + fill_, data + i, j - i);
        fill_ += j - i;
        i = j;
        if (fill_ == kLineCapacity) {
            newLine_ = true;
            Flush();
        }
    }
}

void LineAssembler::Finish() {
    Flush();
}

void LineAssembler::Flush() {
    std::size_t length = fill_;
    if (const void* nul = std::memchr(line_.data(), '\0', fill_))
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - line_.data());
    text_.assign(line_.data(), length);
    if (list_) {
        if (newLine_ || list_->empty())
            list_->push_back(text_);
        else
            list_->back().assign(text_);
    }
    newLine_ = false;
    fill_ = 0;
    if (onFlush_)
        onFlush_(text_);
}

} // namespace rendomat

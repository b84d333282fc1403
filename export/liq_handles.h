// libimagequant's handles, each freed by its own call when it goes.
#pragma once

#include <memory>

#include <libimagequant.h>

struct LiqDeleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
    void operator()(liq_image* i) const { liq_image_destroy(i); }
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};
template <typename T> using LiqPtr = std::unique_ptr<T, LiqDeleter>;

// The loaded sprite as Python sees it: opened once, read as arrays and
// frames, closed by `with` or close(). Loaded as tyxtool export loads: past
// a view whose image does not decode, which stays out. Work on the sprite runs without the
// GIL and keeps the sprite alive even when another thread closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "container/sprite.h"

class PythonSprite {
public:
    // Loads `path` (the GIL released), or throws TyxFailure.
    explicit PythonSprite(std::string path);

    const std::string& path() const { return m_path; }
    bool closed() const { return !m_sprite; }
    void close() { m_sprite.reset(); }

    // The sprite, or ValueError once closed.
    std::shared_ptr<const LoadedSprite> loaded() const;

    int32_t views() const;
    std::vector<int32_t> damagedViews() const;
    int32_t cycles() const;
    pybind11::tuple frameSize() const;
    pybind11::object header() const;
    pybind11::array_t<uint8_t> image(int32_t view) const;
    pybind11::object mask(int32_t view) const;
    pybind11::array_t<uint8_t> frame(int32_t view, int32_t cycle, const pybind11::handle& colors,
                                     const pybind11::handle& background, int32_t zoom,
                                     bool imageOnly) const;

    // The sprite, when `view` is one it declares (else IndexError) and its
    // image decoded (else tyx.Damaged, in tyxtool export's words).
    std::shared_ptr<const LoadedSprite> requireView(int32_t view) const;
    // The sprite, when every view decoded or the damaged ones may be
    // skipped; else tyx.Damaged naming each, as tyxtool export does.
    std::shared_ptr<const LoadedSprite> requireEveryView(bool skipDamaged) const;

private:
    std::string m_path;
    std::shared_ptr<const LoadedSprite> m_sprite;
};

// Writes the program's icons (resources 128 and 129) as PNG files in the
// freedesktop icon theme layout: <folder>/hicolor/<n>x<n>/{apps,mimetypes}/.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

#include "res/resource_ids.h"
#include "res/resource_types.h"
#include "res/tyx_resources.h"

namespace {

// False when the id has no icon, a folder cannot be made or a PNG cannot be saved. A 32-pixel file
// already written stays when the 64-pixel one fails.
bool WriteIcon(UINT id, const QString& folder, const QString& kind, const QString& name) {
    SetResourceSet(&TyxResources());
    const IconResource* icon = FindIcon(id);
    if (!icon)
        return false;
    const QImage image(icon->xpm);
    for (int size : {32, 64}) { // pixel art: whole multiples, no smoothing
        // The size fills both places marked %2: size 32, kind apps and name tyx give
        // FOLDER/hicolor/32x32/apps/tyx.png.
        const QString path =
            QString("%1/hicolor/%2x%2/%3/%4.png").arg(folder).arg(size).arg(kind, name);
        // The folder comes first because saving an image creates none; one that already exists
        // counts as success.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            !image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .save(path, "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The second icon is not tried once the first has failed. Either failure ends with exit code
    // 1, wrong usage with 2.
    const bool written = WriteIcon(IDR_MAINFRAME, folder, "apps", "tyx") &&
                         WriteIcon(IDR_TYXTYPE, folder, "mimetypes", "application-x-tyx");
    if (!written)
        std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[1]);
    return written ? 0 : 1;
}

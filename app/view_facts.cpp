#include "app/view_facts.h"

#include "container/format.h"
#include "viewer/frame_picture.h"
#include "viewer/tyx_doc.h"

QString ScaleName(uint32_t flags) {
    // A null class name becomes an empty string, which is returned as it is; otherwise the first
    // letter is raised, so "outdoors" gives "Outdoors".
    const QString name = QString::fromUtf8(ScaleClassName(flags) ? ScaleClassName(flags) : "");
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

QString SpriteFacts(const CTyxDoc& doc) {
    const FrameExtent frame = FrameSizeOf(doc, doc.m_nCurView);
    const TyxHeader& h = doc.m_header;
    QString facts = QString("%1 views, %2 cycles, %3 x %4")
                        .arg(doc.m_nViews)
                        .arg(doc.m_nCycles)
                        .arg(frame.width)
                        .arg(frame.height);
    if (const QString scale = ScaleName(uint32_t(doc.m_nFlags)); !scale.isEmpty())
        facts += ", " + scale;
    facts += QString(", offset %1, %2, tile %3 x %4 mid %5, %6")
                 .arg(h.xOffset)
                 .arg(h.yOffset)
                 .arg(h.tileWidth)
                 .arg(h.tileHeight)
                 .arg(h.tileMidX)
                 .arg(h.tileMidY);
    return facts + QString(" | view %1, cycle %2").arg(doc.m_nCurView).arg(doc.m_nCurCycle);
}

QString ZoomText(ZoomFactor zoom) {
    // The second percent sign has no digit after it, so arg() leaves it in the text.
    return QString("%1 %").arg(ZoomPercent(zoom));
}

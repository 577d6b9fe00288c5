#include "WmfReader.h"

#include "MetafileRecords.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QtEndian>
#include <QtMath>

#include <cmath>
#include <memory>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
}

// libwmf parses and plays the records; this device draws what it plays with
// QPainter into a QPicture, so the picture stays sharp at every size. (The
// library's own raster device leaves filled ellipses empty and has crashed
// on valid files.) Coordinates arrive in libwmf's device units (points, for a
// placeable file), the units of the bounding box that wmf_scan reports; the
// recording scales them back to the metafile's own units where its header
// says how many make an inch.

namespace
{

// Bitmaps larger than this are damaged files, not pictures for this game.
constexpr qint64 largestBitmapPixels = qint64(8192) * 8192;

struct Device {
    QPainter* painter = nullptr;
    QRectF frame;
    int drawings = 0;
};

Device* deviceOf(wmfAPI* api)
{
    auto* device = static_cast<Device*>(api->device_data);
    return device && device->painter ? device : nullptr;
}

QColor colourOf(const wmfRGB& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

QPointF pointOf(const wmfD_Coord& coord)
{
    return QPointF(coord.x, coord.y);
}

QRectF rectOf(const wmfD_Coord& topLeft, const wmfD_Coord& bottomRight)
{
    return QRectF(pointOf(topLeft), pointOf(bottomRight)).normalized();
}

QPen penOf(const wmfDC* dc)
{
    const wmfPen* pen = dc ? dc->pen : nullptr;
    if (!pen || WMF_PEN_STYLE(pen) == PS_NULL)
        return Qt::NoPen;
    // A pen of width 0 is one device pixel wide whatever the scale.
    const double width = (std::abs(pen->width) + std::abs(pen->height)) / 2;
    QPen qpen(colourOf(pen->lopnColor), std::isfinite(width) ? width : 0.0);
    switch (WMF_PEN_STYLE(pen)) {
    case PS_DASH:
        qpen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
    case PS_ALTERNATE:
        qpen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        qpen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        qpen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        qpen.setStyle(Qt::SolidLine);
        break;
    }
    switch (WMF_PEN_ENDCAP(pen)) {
    case PS_ENDCAP_SQUARE:
        qpen.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        qpen.setCapStyle(Qt::FlatCap);
        break;
    default:
        qpen.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (WMF_PEN_JOIN(pen)) {
    case PS_JOIN_BEVEL:
        qpen.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        qpen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        qpen.setJoinStyle(Qt::RoundJoin);
        break;
    }
    return qpen;
}

QBrush brushOf(const wmfDC* dc)
{
    const wmfBrush* brush = dc ? dc->brush : nullptr;
    if (!brush || WMF_BRUSH_STYLE(brush) == BS_NULL)
        return Qt::NoBrush;
    const QColor colour = colourOf(brush->lbColor);
    if (WMF_BRUSH_STYLE(brush) == BS_HATCHED) {
        switch (WMF_BRUSH_HATCH(brush)) {
        case HS_HORIZONTAL:
            return QBrush(colour, Qt::HorPattern);
        case HS_VERTICAL:
            return QBrush(colour, Qt::VerPattern);
        case HS_FDIAGONAL:
            return QBrush(colour, Qt::FDiagPattern);
        case HS_BDIAGONAL:
            return QBrush(colour, Qt::BDiagPattern);
        case HS_CROSS:
            return QBrush(colour, Qt::CrossPattern);
        default:
            return QBrush(colour, Qt::DiagCrossPattern);
        }
    }
    // Pattern brushes are shown in their base colour.
    return QBrush(colour);
}

Qt::FillRule fillRuleOf(const wmfDC* dc)
{
    return dc && dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// Sets up the painter for one shape and counts it.
QPainter* shapePainter(wmfAPI* api, const wmfDC* dc, bool fill)
{
    Device* device = deviceOf(api);
    if (!device)
        return nullptr;
    device->painter->setPen(penOf(dc));
    device->painter->setBrush(fill ? brushOf(dc) : QBrush(Qt::NoBrush));
    ++device->drawings;
    return device->painter;
}

QPolygonF polygonOf(const wmfD_Coord* points, int count)
{
    QPolygonF polygon;
    if (!points)
        return polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.append(pointOf(points[i]));
    return polygon;
}

enum class ArcKind { Open, Pie, Chord };

// Metafile arcs run counter-clockwise on the screen from the first radial
// point to the second; libwmf hands them over swapped, as `end` and `start`,
// relative to the centre of the bounding rectangle. A radial point marks the
// ray through it, and Qt measures the angles of an ellipse on the circle it
// is stretched from, hence the division by the radii.
double arcAngle(const wmfD_Coord& radial, const QRectF& bounds)
{
    const double rx = bounds.width() / 2;
    const double ry = bounds.height() / 2;
    if (rx <= 0 || ry <= 0)
        return 0;
    return qRadiansToDegrees(std::atan2(-radial.y / ry, radial.x / rx));
}

void drawArc(wmfAPI* api, wmfDrawArc_t* arc, ArcKind kind)
{
    QPainter* painter = shapePainter(api, arc->dc, kind != ArcKind::Open);
    if (!painter)
        return;
    const QRectF bounds = rectOf(arc->TL, arc->BR);
    const double from = arcAngle(arc->end, bounds);
    double sweep = arcAngle(arc->start, bounds) - from;
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (kind == ArcKind::Pie)
        path.moveTo(bounds.center());
    else
        path.arcMoveTo(bounds, from);
    path.arcTo(bounds, from, sweep);
    if (kind != ArcKind::Open)
        path.closeSubpath();
    painter->drawPath(path);
}

void drawPie(wmfAPI* api, wmfDrawArc_t* arc)
{
    drawArc(api, arc, ArcKind::Pie);
}
void drawChord(wmfAPI* api, wmfDrawArc_t* arc)
{
    drawArc(api, arc, ArcKind::Chord);
}
void drawOpenArc(wmfAPI* api, wmfDrawArc_t* arc)
{
    drawArc(api, arc, ArcKind::Open);
}

void drawEllipse(wmfAPI* api, wmfDrawArc_t* arc)
{
    if (QPainter* painter = shapePainter(api, arc->dc, true))
        painter->drawEllipse(rectOf(arc->TL, arc->BR));
}

void drawLine(wmfAPI* api, wmfDrawLine_t* line)
{
    if (QPainter* painter = shapePainter(api, line->dc, false))
        painter->drawLine(pointOf(line->from), pointOf(line->to));
}

void drawPolyline(wmfAPI* api, wmfPolyLine_t* line)
{
    if (line->count < 2)
        return;
    if (QPainter* painter = shapePainter(api, line->dc, false))
        painter->drawPolyline(polygonOf(line->pt, line->count));
}

void drawPolygon(wmfAPI* api, wmfPolyLine_t* line)
{
    if (line->count < 2)
        return;
    if (QPainter* painter = shapePainter(api, line->dc, true))
        painter->drawPolygon(polygonOf(line->pt, line->count), fillRuleOf(line->dc));
}

void drawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* poly)
{
    if (!poly->pt || !poly->count)
        return;
    QPainterPath path;
    path.setFillRule(fillRuleOf(poly->dc));
    for (int i = 0; i < poly->npoly; ++i) {
        const QPolygonF polygon = polygonOf(poly->pt[i], poly->count[i]);
        if (polygon.size() >= 2) {
            path.addPolygon(polygon);
            path.closeSubpath();
        }
    }
    if (QPainter* painter = shapePainter(api, poly->dc, true))
        painter->drawPath(path);
}

void drawRectangle(wmfAPI* api, wmfDrawRectangle_t* rect)
{
    QPainter* painter = shapePainter(api, rect->dc, true);
    if (!painter)
        return;
    const QRectF bounds = rectOf(rect->TL, rect->BR);
    if (rect->width > 0 || rect->height > 0)
        painter->drawRoundedRect(bounds, rect->width / 2, rect->height / 2);
    else
        painter->drawRect(bounds);
}

void drawPixel(wmfAPI* api, wmfDrawPixel_t* pixel)
{
    Device* device = deviceOf(api);
    if (!device)
        return;
    ++device->drawings;
    device->painter->fillRect(
        QRectF(pointOf(pixel->pt), QSizeF(pixel->pixel_width, pixel->pixel_height)),
        colourOf(pixel->color));
}

// Block transfers that only paint: with the brush, black or white.
void drawRop(wmfAPI* api, wmfROP_Draw_t* rop)
{
    Device* device = deviceOf(api);
    if (!device)
        return;
    const QRectF bounds = rectOf(rop->TL, rop->BR);
    switch (rop->ROP) {
    case PATCOPY:
        device->painter->fillRect(bounds, brushOf(rop->dc));
        break;
    case BLACKNESS:
        device->painter->fillRect(bounds, Qt::black);
        break;
    case WHITENESS:
        device->painter->fillRect(bounds, Qt::white);
        break;
    default:
        return;
    }
    ++device->drawings;
}

// libwmf's bitmap decoder trusts the header it is given: a damaged one (a
// header size of 18, say) keeps it busy for ever. So a bitmap is decoded only
// when its header is one Windows writes and the record holds all its pixels;
// any other is left out of the picture.
bool isWholeBitmap(const wmfBMP_Read_t* read)
{
    if (!read->buffer || read->length < 12)
        return false;
    const uchar* bytes = read->buffer;
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes);
    qint64 width = 0;
    qint64 height = 0;
    int planes = 0;
    int bits = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    int paletteEntry = 4;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(bytes + 4);
        height = qFromLittleEndian<quint16>(bytes + 6);
        planes = qFromLittleEndian<quint16>(bytes + 8);
        bits = qFromLittleEndian<quint16>(bytes + 10);
        paletteEntry = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        if (read->length < long(headerSize))
            return false;
        width = qFromLittleEndian<qint32>(bytes + 4);
        height = std::abs(qint64(qFromLittleEndian<qint32>(bytes + 8)));
        planes = qFromLittleEndian<quint16>(bytes + 12);
        bits = qFromLittleEndian<quint16>(bytes + 14);
        compression = qFromLittleEndian<quint32>(bytes + 16);
        coloursUsed = qFromLittleEndian<quint32>(bytes + 32);
    } else {
        return false;
    }
    constexpr qint64 largestSide = 8192;
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide || planes != 1)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Run-length coded pixels cannot be measured before decoding them.
    constexpr quint32 plainPixels = 0;
    constexpr quint32 maskedPixels = 3;
    if (compression != plainPixels && compression != maskedPixels)
        return false;
    if (bits <= 8 && coloursUsed > (1u << bits))
        return false;
    const qint64 colours = bits <= 8 && coloursUsed == 0 ? (qint64(1) << bits) : coloursUsed;
    const qint64 masks = compression == maskedPixels && headerSize == 40 ? 12 : 0;
    const qint64 stride = (width * bits + 31) / 32 * 4;
    return read->length >= headerSize + colours * paletteEntry + masks + stride * height;
}

void readBitmap(wmfAPI* api, wmfBMP_Read_t* read)
{
    if (!isWholeBitmap(read)) {
        read->bmp = wmfBMP{0, 0, nullptr};
        return;
    }
    wmf_ipa_bmp_read(api, read);
}
void freeBitmap(wmfAPI* api, wmfBMP* bitmap)
{
    wmf_ipa_bmp_free(api, bitmap);
}

void drawBitmap(wmfAPI* api, wmfBMP_Draw_t* draw)
{
    Device* device = deviceOf(api);
    wmfBMP& bitmap = draw->bmp;
    if (!device || !bitmap.data || draw->crop.w == 0 || draw->crop.h == 0)
        return;
    if (draw->crop.x + draw->crop.w > bitmap.width || draw->crop.y + draw->crop.h > bitmap.height ||
        qint64(draw->crop.w) * draw->crop.h > largestBitmapPixels)
        return;
    QImage image(draw->crop.w, draw->crop.h, QImage::Format_ARGB32);
    if (image.isNull())
        return;
    // libwmf counts bitmap rows from the bottom, as the file stores them.
    for (int y = 0; y < draw->crop.h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(draw->crop.h - 1 - y));
        for (int x = 0; x < draw->crop.w; ++x) {
            wmfRGB rgb{};
            const int opacity =
                wmf_ipa_bmp_color(api, &bitmap, &rgb, draw->crop.x + x, draw->crop.y + y);
            line[x] = qRgba(rgb.r, rgb.g, rgb.b, opacity < 0 ? 0 : 255);
        }
    }
    const QRectF target(pointOf(draw->pt), QSizeF(draw->pixel_width * draw->crop.w,
                                                  draw->pixel_height * draw->crop.h));
    ++device->drawings;
    device->painter->drawImage(target.normalized(), image);
}

void drawText(wmfAPI* api, wmfDrawText_t* text)
{
    Device* device = deviceOf(api);
    if (!device || !text->str || !text->dc || !text->dc->font || !(text->font_height > 0))
        return;
    const wmfFont* wmfont = text->dc->font;
    QPainter* painter = device->painter;
    painter->save();
    if (WMF_DC_OPAQUE(text->dc)) {
        QPolygonF box;
        box << pointOf(text->bbox.TL) << pointOf(text->bbox.TR) << pointOf(text->bbox.BR)
            << pointOf(text->bbox.BL);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colourOf(text->dc->bgcolor));
        painter->drawPolygon(box);
    }
    // Fonts are laid out at a fixed pixel size and scaled to the text height,
    // which in device units can be far below one pixel.
    constexpr int layoutSize = 100;
    QFont font(wmfont->lfFaceName ? QString::fromLatin1(wmfont->lfFaceName) : QString());
    font.setPixelSize(layoutSize);
    font.setBold(WMF_FONT_WEIGHT(wmfont) >= 600);
    font.setItalic(WMF_FONT_ITALIC(wmfont) != 0);
    font.setUnderline(WMF_TEXT_UNDERLINE(wmfont) != 0);
    font.setStrikeOut(WMF_TEXT_STRIKEOUT(wmfont) != 0);
    painter->setFont(font);
    painter->setPen(colourOf(text->dc->textcolor));
    painter->translate(pointOf(text->pt));
    painter->rotate(-qRadiansToDegrees(WMF_TEXT_ANGLE(wmfont)));
    const double scale = text->font_height / layoutSize;
    const double stretch =
        text->font_ratio > 0 && WMF_FONT_WIDTH(wmfont) != 0 ? text->font_ratio : 1.0;
    painter->scale(scale * stretch, scale);
    painter->drawText(QPointF(0, 0), QString::fromLatin1(text->str));
    painter->restore();
    ++device->drawings;
}

QRegion regionOf(const wmfPolyRectangle_t* rects)
{
    QRegion region;
    if (!rects->TL || !rects->BR)
        return region;
    for (unsigned int i = 0; i < rects->count; ++i)
        region += rectOf(rects->TL[i], rects->BR[i]).toAlignedRect();
    return region;
}

void paintRegion(wmfAPI* api, wmfPolyRectangle_t* rects)
{
    Device* device = deviceOf(api);
    if (!device || !rects->TL || !rects->BR)
        return;
    const QBrush brush = brushOf(rects->dc);
    for (unsigned int i = 0; i < rects->count; ++i)
        device->painter->fillRect(rectOf(rects->TL[i], rects->BR[i]), brush);
    ++device->drawings;
}

void frameRegion(wmfAPI* api, wmfPolyRectangle_t* rects)
{
    Device* device = deviceOf(api);
    if (!device || !rects->TL || !rects->BR)
        return;
    const QBrush brush = brushOf(rects->dc);
    const double w = rects->width;
    const double h = rects->height;
    for (unsigned int i = 0; i < rects->count; ++i) {
        const QRectF r = rectOf(rects->TL[i], rects->BR[i]);
        device->painter->fillRect(QRectF(r.left() - w, r.top() - h, r.width() + 2 * w, h), brush);
        device->painter->fillRect(QRectF(r.left() - w, r.bottom(), r.width() + 2 * w, h), brush);
        device->painter->fillRect(QRectF(r.left() - w, r.top(), w, r.height()), brush);
        device->painter->fillRect(QRectF(r.right(), r.top(), w, r.height()), brush);
    }
    ++device->drawings;
}

// A clip region replaces the previous one; none at all lifts clipping, but
// never beyond the picture's own frame.
void clipRegion(wmfAPI* api, wmfPolyRectangle_t* rects)
{
    Device* device = deviceOf(api);
    if (!device)
        return;
    QPainterPath frame;
    frame.addRect(device->frame);
    if (rects->count == 0) {
        device->painter->setClipPath(frame, Qt::ReplaceClip);
        return;
    }
    QPainterPath region;
    region.addRegion(regionOf(rects));
    device->painter->setClipPath(region.intersected(frame), Qt::ReplaceClip);
}

void noDeviceAction(wmfAPI*) {}
void noUserData(wmfAPI*, wmfUserData_t*) {}
void noFlood(wmfAPI*, wmfFlood_t*) {}

void installDevice(wmfAPI* api)
{
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    functions->device_open = noDeviceAction;
    functions->device_close = noDeviceAction;
    functions->device_begin = noDeviceAction;
    functions->device_end = noDeviceAction;
    // Flood fills need the pixels underneath, which a vector picture has not.
    functions->flood_interior = noFlood;
    functions->flood_exterior = noFlood;
    functions->draw_pixel = drawPixel;
    functions->draw_pie = drawPie;
    functions->draw_chord = drawChord;
    functions->draw_arc = drawOpenArc;
    functions->draw_ellipse = drawEllipse;
    functions->draw_line = drawLine;
    functions->poly_line = drawPolyline;
    functions->draw_polygon = drawPolygon;
    functions->draw_polypolygon = drawPolyPolygon;
    functions->draw_rectangle = drawRectangle;
    functions->rop_draw = drawRop;
    functions->bmp_draw = drawBitmap;
    functions->bmp_read = readBitmap;
    functions->bmp_free = freeBitmap;
    functions->draw_text = drawText;
    functions->udata_init = noUserData;
    functions->udata_copy = noUserData;
    functions->udata_set = noUserData;
    functions->udata_free = noUserData;
    functions->region_frame = frameRegion;
    functions->region_paint = paintRegion;
    functions->region_clip = clipRegion;
    api->device_data = nullptr;
}

struct ApiDeleter {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

bool isUsableFrame(const wmfD_Rect& box)
{
    const double values[] = {box.TL.x, box.TL.y, box.BR.x, box.BR.y};
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return box.BR.x > box.TL.x && box.BR.y > box.TL.y;
}

// A placeable metafile says how many of its units make an inch.
double unitsPerPoint(const wmfAPI* api)
{
    const wmfFile file = api->File;
    if (!file || !file->placeable || !file->pmh)
        return 1.0;
    const int perInch = file->pmh->Inch;
    return perInch > 0 ? perInch / 72.0 : 1.0;
}

// The frame is the rectangle a placeable header declares, so the margins the
// drawing's author left stay; without a header, or with one that misses the
// drawing, it is the extent of what is drawn. In device units.
QRectF frameOf(const wmfAPI* api, const wmfD_Rect& box, double units)
{
    const QRectF drawn(QPointF(box.TL.x, box.TL.y), QPointF(box.BR.x, box.BR.y));
    const wmfFile file = api->File;
    if (!file || !file->placeable || !file->pmh)
        return drawn;
    const wmfPlaceableMetaHeader& header = *file->pmh;
    const QRectF declared =
        QRectF(QPointF(header.Left, header.Top), QPointF(header.Right, header.Bottom)).normalized();
    const QRectF frame(declared.topLeft() / units, declared.size() / units);
    const QRectF shared = frame.intersected(drawn);
    const bool coversDrawing =
        shared.width() * shared.height() >= 0.5 * drawn.width() * drawn.height();
    return frame.isEmpty() || !coversDrawing ? drawn : frame;
}

} // namespace

Picture readWindowsMetafile(const QByteArray& bytes)
{
    // The smallest metafile is its 18-byte header and a 6-byte end record.
    if (bytes.size() < 24 || !isMetafileFitToPlay(bytes))
        return {};
    QByteArray buffer(bytes.constData(), bytes.size()); // libwmf wants it writable

    wmfAPI_Options options{};
    options.function = installDevice;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* created = nullptr;
    if (wmf_api_create(&created, flags, &options) != wmf_E_None) {
        if (created)
            wmf_api_destroy(created);
        return {};
    }
    const std::unique_ptr<wmfAPI, ApiDeleter> api(created);

    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(buffer.data()), buffer.size()) !=
        wmf_E_None)
        return {};
    wmfD_Rect box{};
    if (wmf_scan(api.get(), 0, &box) != wmf_E_None || !isUsableFrame(box))
        return {};

    QPicture picture;
    Device device;
    const double units = unitsPerPoint(api.get());
    device.frame = frameOf(api.get(), box, units);
    {
        QPainter painter(&picture);
        painter.scale(units, units);
        device.painter = &painter;
        api->device_data = &device;
        const wmf_error_t played = wmf_play(api.get(), 0, &box);
        api->device_data = nullptr;
        painter.end();
        if (played != wmf_E_None || device.drawings == 0)
            return {};
    }
    const QRectF frame(device.frame.topLeft() * units, device.frame.size() * units);
    return Picture(picture, frame);
}

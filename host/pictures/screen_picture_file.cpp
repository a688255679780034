/*
 * Chooses the PNG's encoding by the shape asked for, RGB for the 4:3 picture and indexed for the
 * raw one, and passes the caller's flush choice on to writeFile.
 */
#include "host/pictures/screen_picture_file.h"

#include "host/pictures/indexed_png.h"
#include "host/pictures/png_image.h"

namespace host {

Failed writeScreenPicture(const std::string& path, const display::Framebuffer& framebuffer, PictureShape shape,
                          const display::Palette& palette, NameFlush flush) {
    if (shape == PictureShape::aspect) {
        // A named local, since pngContents keeps a reference to it.
        const RgbImage image = screenPicture(framebuffer, shape, palette);
        return writeFile(path, pngContents(image), flush);
    }
    const IndexedImage image = screenIndexedImage(framebuffer, palette);
    return writeFile(path, indexedPngContents(image), flush);
}

}  // namespace host

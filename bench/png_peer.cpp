// The peer of a --shots run: a program that only writes PNGs with libpng's
// defaults, 8-bit RGB, one for each picture it is given.
//
//   st_png_peer IN_FOLDER OUT_FOLDER   reads IN_FOLDER/0001.png, 0002.png ...
//                                      (a --shots run's), writes each again as RGB
//   st_png_peer IN_FOLDER              reads them only (the reading's own cost)
//
// It reads the pictures first, so that it writes the very pictures the run
// writes: their content decides what zlib has to do.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgb;
};

std::vector<Picture> readPictures(const std::filesystem::path& folder) {
    std::vector<Picture> pictures;
    for (int number = 1;; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.png", number);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, (folder / name).c_str())) break;
        image.format = PNG_FORMAT_RGB;
        Picture picture{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
        if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) break;
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

bool writeRgbPng(const std::filesystem::path& path, const Picture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < picture.height; ++y) png_write_row(png, &picture.rgb[y * picture.width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: st_png_peer IN_FOLDER [OUT_FOLDER]\n");
        return 2;
    }
    const auto pictures = readPictures(argv[1]);
    if (pictures.empty()) {
        std::fprintf(stderr, "st_png_peer: no pictures in %s\n", argv[1]);
        return 1;
    }
    if (argc == 2) return 0;
    const std::filesystem::path out(argv[2]);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%04zu.png", i + 1);
        if (!writeRgbPng(out / name, pictures[i])) {
            std::fprintf(stderr, "st_png_peer: cannot write %s\n", (out / name).c_str());
            return 1;
        }
    }
    return 0;
}

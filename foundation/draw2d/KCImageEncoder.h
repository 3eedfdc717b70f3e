#pragma once
// Image encoders: what writes a picture of a view into a file of a given MIME type. The
// foundation brings encoders over the system's image libraries (BMP, JPEG, GIF, TIFF, PNG);
// another layer may install its own set in their place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A picture to encode: 8-bit RGB, rows top down, 3 bytes a pixel, no padding.
struct KCRgbImage {
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

class KCImageEncoder {
public:
    virtual ~KCImageEncoder() = default;
    // Number of encoders and the MIME type of each ("image/png", ...); an encoder is known by
    // its index, its class id.
    virtual int GetEncoderCount() const = 0;
    virtual std::u16string GetMimeType(int clsid) const = 0;
    // Writes the picture with encoder clsid into the file (UTF-8 path); 1 on success, 0 on failure.
    virtual int Encode(int clsid, const KCRgbImage& image, const std::string& path) const = 0;
};

// The encoders over libjpeg, libtiff, giflib, Cairo's PNG writer and a BMP writer of our own.
class KCLibImageEncoder : public KCImageEncoder {
public:
    int GetEncoderCount() const override;
    std::u16string GetMimeType(int clsid) const override;
    int Encode(int clsid, const KCRgbImage& image, const std::string& path) const override;
};

// The encoder set in use; null restores the library encoders.
void KCSetImageEncoder(KCImageEncoder* encoder);
KCImageEncoder& KCGetImageEncoder();

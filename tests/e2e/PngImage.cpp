#include "PngImage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

namespace {

// DEFLATE (RFC 1951) decoding after the canonical-Huffman method of zlib's "puff".
class Inflater {
public:
  Inflater(const uint8_t* data, size_t size, std::vector<uint8_t>& out) : in_(data), size_(size), out_(out) {}

  void Run() {
    int last;
    do {
      last = Bits(1);
      int type = Bits(2);
      if (type == 0) Stored();
      else if (type == 1) Fixed();
      else if (type == 2) Dynamic();
      else throw std::runtime_error("bad block type");
    } while (!last);
  }

private:
  struct Huffman {
    short count[16] = {};
    short symbol[320] = {};
  };

  int Bits(int need) {
    uint64_t val = bitbuf_;
    while (bitcnt_ < need) {
      if (pos_ >= size_) throw std::runtime_error("stream ends early");
      val |= uint64_t(in_[pos_++]) << bitcnt_;
      bitcnt_ += 8;
    }
    bitbuf_ = val >> need;
    bitcnt_ -= need;
    return static_cast<int>(val & ((uint64_t(1) << need) - 1));
  }

  void Stored() {
    bitbuf_ = 0;
    bitcnt_ = 0;
    if (pos_ + 4 > size_) throw std::runtime_error("stored block ends early");
    unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
    unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
    pos_ += 4;
    if (len != (~nlen & 0xffffu) || pos_ + len > size_) throw std::runtime_error("bad stored block");
    out_.insert(out_.end(), in_ + pos_, in_ + pos_ + len);
    pos_ += len;
  }

  static void Construct(Huffman& h, const short* length, int n) {
    for (short& c : h.count) c = 0;
    for (int s = 0; s < n; ++s) h.count[length[s]]++;
    short offs[16] = {};
    for (int len = 1; len < 15; ++len) offs[len + 1] = static_cast<short>(offs[len] + h.count[len]);
    for (int s = 0; s < n; ++s)
      if (length[s] != 0) h.symbol[offs[length[s]]++] = static_cast<short>(s);
  }

  int Decode(const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= 15; ++len) {
      code |= Bits(1);
      int count = h.count[len];
      if (code - count < first) return h.symbol[index + (code - first)];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    throw std::runtime_error("bad code");
  }

  void Codes(const Huffman& lencode, const Huffman& distcode) {
    static const short lbase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                    35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const short lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const short dbase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const short dext[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      int sym = Decode(lencode);
      if (sym < 256) {
        out_.push_back(static_cast<uint8_t>(sym));
      } else if (sym == 256) {
        return;
      } else {
        sym -= 257;
        if (sym >= 29) throw std::runtime_error("bad length");
        size_t len = static_cast<size_t>(lbase[sym] + Bits(lext[sym]));
        int d = Decode(distcode);
        if (d >= 30) throw std::runtime_error("bad distance");
        size_t dist = static_cast<size_t>(dbase[d] + Bits(dext[d]));
        if (dist > out_.size()) throw std::runtime_error("distance too far back");
        while (len--) out_.push_back(out_[out_.size() - dist]);
      }
    }
  }

  void Fixed() {
    short lengths[288];
    int s = 0;
    for (; s < 144; ++s) lengths[s] = 8;
    for (; s < 256; ++s) lengths[s] = 9;
    for (; s < 280; ++s) lengths[s] = 7;
    for (; s < 288; ++s) lengths[s] = 8;
    Huffman lencode, distcode;
    Construct(lencode, lengths, 288);
    for (s = 0; s < 30; ++s) lengths[s] = 5;
    Construct(distcode, lengths, 30);
    Codes(lencode, distcode);
  }

  void Dynamic() {
    static const short order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int nlen = Bits(5) + 257, ndist = Bits(5) + 1, ncode = Bits(4) + 4;
    if (nlen > 286 || ndist > 30) throw std::runtime_error("bad counts");
    short lengths[320] = {};
    int index = 0;
    for (; index < ncode; ++index) lengths[order[index]] = static_cast<short>(Bits(3));
    for (; index < 19; ++index) lengths[order[index]] = 0;
    Huffman lencode, distcode;
    Construct(lencode, lengths, 19);
    index = 0;
    while (index < nlen + ndist) {
      int symbol = Decode(lencode);
      if (symbol < 16) {
        lengths[index++] = static_cast<short>(symbol);
        continue;
      }
      short len = 0;
      if (symbol == 16) {
        if (index == 0) throw std::runtime_error("repeat with nothing before");
        len = lengths[index - 1];
        symbol = 3 + Bits(2);
      } else if (symbol == 17) {
        symbol = 3 + Bits(3);
      } else {
        symbol = 11 + Bits(7);
      }
      if (index + symbol > nlen + ndist) throw std::runtime_error("too many lengths");
      while (symbol--) lengths[index++] = len;
    }
    Construct(lencode, lengths, nlen);
    Construct(distcode, lengths + nlen, ndist);
    Codes(lencode, distcode);
  }

  const uint8_t* in_;
  size_t size_;
  size_t pos_ = 0;
  uint64_t bitbuf_ = 0;
  int bitcnt_ = 0;
  std::vector<uint8_t>& out_;
};

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool PngImage::Rgb::Near(Rgb o, int tolerance) const {
  return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
}

std::string ToString(PngImage::Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r & 0xff, c.g & 0xff, c.b & 0xff);
  return buf;
}

bool PngImage::Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  try {
    Inflater(data, size, out).Run();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool PngImage::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
    error = file.string() + ": not a PNG file";
    return false;
  }
  std::vector<uint8_t> idat;
  int depth = 0, colorType = -1, interlace = 0;
  for (size_t p = 8; p + 12 <= bytes.size();) {
    const uint32_t len = Be32(&bytes[p]);
    const std::string type(bytes.begin() + static_cast<long>(p) + 4, bytes.begin() + static_cast<long>(p) + 8);
    if (p + 12 + len > bytes.size()) break;
    const uint8_t* body = &bytes[p + 8];
    if (type == "IHDR" && len >= 13) {
      width_ = static_cast<int>(Be32(body));
      height_ = static_cast<int>(Be32(body + 4));
      depth = body[8];
      colorType = body[9];
      interlace = body[12];
    } else if (type == "IDAT") {
      idat.insert(idat.end(), body, body + len);
    } else if (type == "IEND") {
      break;
    }
    p += 12 + len;
  }
  if (depth != 8 || (colorType != 2 && colorType != 6) || interlace != 0 || width_ <= 0 || height_ <= 0) {
    error = file.string() + ": only 8-bit RGB or RGBA PNGs without interlacing are read";
    return false;
  }
  std::vector<uint8_t> raw;
  if (idat.size() < 2 || !Inflate(idat.data() + 2, idat.size() - 2, raw)) {  // 2 bytes: zlib header
    error = file.string() + ": damaged image data";
    return false;
  }
  const int bpp = colorType == 6 ? 4 : 3;
  const size_t stride = static_cast<size_t>(width_) * bpp;
  if (raw.size() < (stride + 1) * static_cast<size_t>(height_)) {
    error = file.string() + ": image data too short";
    return false;
  }
  std::vector<uint8_t> cur(stride), prev(stride, 0);
  rgb_.assign(static_cast<size_t>(width_) * height_ * 3, 0);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = &raw[static_cast<size_t>(y) * (stride + 1)];
    const int filter = row[0];
    for (size_t i = 0; i < stride; ++i) {
      const int x = row[1 + i];
      const int a = i >= static_cast<size_t>(bpp) ? cur[i - bpp] : 0;
      const int b = prev[i];
      const int c = i >= static_cast<size_t>(bpp) ? prev[i - bpp] : 0;
      int v = x;
      switch (filter) {
        case 0: break;
        case 1: v = x + a; break;
        case 2: v = x + b; break;
        case 3: v = x + (a + b) / 2; break;
        case 4: v = x + Paeth(a, b, c); break;
        default: error = file.string() + ": bad row filter"; return false;
      }
      cur[i] = static_cast<uint8_t>(v);
    }
    for (int x = 0; x < width_; ++x)
      for (int ch = 0; ch < 3; ++ch) rgb_[(static_cast<size_t>(y) * width_ + x) * 3 + ch] = cur[static_cast<size_t>(x) * bpp + ch];
    std::swap(cur, prev);
  }
  return true;
}

PngImage::Rgb PngImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

}  // namespace e2e

// Field visitors that turn a record into its little-endian file image and back; used with
// visitDesignFields and visitSettingsFields. Tables go element by element, first index
// fastest; counted texts are a 2-byte byte count and code-page-936 bytes; fixed texts are
// exactly N bytes; reserved raw members, reserved texts included, are copied byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Numbers.h"
#include "base/Record.h"
#include "base/Table.h"

namespace kolvar {

// Largest byte count a counted text can carry (its count has 16 bits).
inline constexpr size_t kMaxCountedRawBytes = 65535;

struct ImageWriter {
    RecordWriter& w;

    void field(const char*, int16_t v) { w.writeInt16(v); }
    void field(const char*, int32_t v) { w.writeInt32(v); }
    void field(const char*, float v) { w.writeSingle(v); }
    void field(const char*, double v) { w.writeDate(v); }  // the records' only doubles are dates
    void field(const char*, Currency v) { w.writeCurrency(v); }
    void field(const char*, const std::string& v) { w.writeCountedText(v); }
    template <size_t N>
    void field(const char*, const std::array<uint8_t, N>& v) {
        w.writeBytes(std::string_view(reinterpret_cast<const char*>(v.data()), N));
    }
    template <class T>
    void field(const char* name, const Array1<T>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) field(name, a(i));
    }
    template <class T>
    void field(const char* name, const Array2<T>& a) {
        for (const T& x : a.raw()) field(name, x);
    }
    void fixed(const char*, const std::string& v, size_t n) { w.writeFixedText(v, n); }
    void fixed(const char* name, const Array1<std::string>& a, size_t n) {
        for (int i = a.lower(); i <= a.upper(); ++i) fixed(name, a(i), n);
    }
    void fixed(const char* name, const Array2<std::string>& a, size_t n) {
        for (const std::string& x : a.raw()) fixed(name, x, n);
    }
    // A reserved counted text: its count and its bytes as they stand, never converted
    // (more than 65,535 bytes are cut to that many).
    void rawText(const char*, const std::string& v) {
        const std::string_view bytes = std::string_view(v).substr(0, kMaxCountedRawBytes);
        w.writeInt16(static_cast<int16_t>(static_cast<uint16_t>(bytes.size())));
        w.writeBytes(bytes);
    }
    // A reserved fixed text: exactly n bytes as they stand, cut or padded with blanks.
    void rawFixed(const char*, const std::string& v, size_t n) {
        const std::string_view bytes = std::string_view(v).substr(0, n);
        w.writeBytes(bytes);
        w.writeBytes(std::string(n - bytes.size(), ' '));
    }
};

// Reads fields in order until the bytes run out; a field that cannot be read whole keeps its
// value, and so does every later one (the reader stops at its first failure).
struct ImageReader {
    RecordReader& r;

    void field(const char*, int16_t& v) { r.readInt16(v); }
    void field(const char*, int32_t& v) { r.readInt32(v); }
    void field(const char*, float& v) { r.readSingle(v); }
    void field(const char*, double& v) { r.readDate(v); }
    void field(const char*, Currency& v) { r.readCurrency(v); }
    void field(const char*, std::string& v) { r.readCountedText(v); }
    template <size_t N>
    void field(const char*, std::array<uint8_t, N>& v) {
        std::string raw;
        if (r.readBytes(raw, N))
            for (size_t i = 0; i < N; ++i) v[i] = static_cast<uint8_t>(raw[i]);
    }
    template <class T>
    void field(const char* name, Array1<T>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) field(name, a(i));
    }
    template <class T>
    void field(const char* name, Array2<T>& a) {
        for (T& x : a.raw()) field(name, x);
    }
    void fixed(const char*, std::string& v, size_t n) { r.readFixedText(v, n); }
    void fixed(const char* name, Array1<std::string>& a, size_t n) {
        for (int i = a.lower(); i <= a.upper(); ++i) fixed(name, a(i), n);
    }
    void fixed(const char* name, Array2<std::string>& a, size_t n) {
        for (std::string& x : a.raw()) fixed(name, x, n);
    }
    // Reserved texts keep the file's bytes: no code-page-936 decoding, so a byte sequence
    // that is no character still comes back on the next write.
    void rawText(const char*, std::string& v) {
        int16_t count = 0;
        if (!r.readInt16(count)) return;
        r.readBytes(v, static_cast<uint16_t>(count));
    }
    void rawFixed(const char*, std::string& v, size_t n) { r.readBytes(v, n); }
};

// Adds up the largest image a record can have: every counted text at its full 65,535 bytes. A
// file longer than that holds no record of the kind, and a reader need take no more.
struct ImageBound {
    size_t bytes = 0;

    void field(const char*, int16_t) { bytes += 2; }
    void field(const char*, int32_t) { bytes += 4; }
    void field(const char*, float) { bytes += 4; }
    void field(const char*, double) { bytes += 8; }
    void field(const char*, Currency) { bytes += 8; }
    void field(const char*, const std::string&) { bytes += 2 + kMaxCountedRawBytes; }
    template <size_t N>
    void field(const char*, const std::array<uint8_t, N>&) {
        bytes += N;
    }
    template <class T>
    void field(const char* name, const Array1<T>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) field(name, a(i));
    }
    template <class T>
    void field(const char* name, const Array2<T>& a) {
        for (const T& x : a.raw()) field(name, x);
    }
    void fixed(const char*, const std::string&, size_t n) { bytes += n; }
    void fixed(const char* name, const Array1<std::string>& a, size_t n) {
        for (int i = a.lower(); i <= a.upper(); ++i) fixed(name, a(i), n);
    }
    void fixed(const char* name, const Array2<std::string>& a, size_t n) {
        for (const std::string& x : a.raw()) fixed(name, x, n);
    }
    void rawText(const char*, const std::string&) { bytes += 2 + kMaxCountedRawBytes; }
    void rawFixed(const char*, const std::string&, size_t n) { bytes += n; }
};

}  // namespace kolvar

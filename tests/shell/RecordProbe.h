// Test visitors over the two records: flatten a record into named elements with their file
// bytes, set a marker into one named field, and fill every field with non-default values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Gbk.h"
#include "base/Record.h"
#include "base/Table.h"

namespace kolvar::test {

// Every element of a record as "Name", "Name(i)" or "Name(i,j)" -> its file bytes.
struct Flattener {
    std::vector<std::string> order;               // field names in visiting order
    std::map<std::string, std::string> elements;  // element key -> bytes

    template <class T>
    static std::string bytesOf(const T& v) {
        RecordWriter w;
        put(w, v);
        return w.bytes();
    }
    static void put(RecordWriter& w, int16_t v) { w.writeInt16(v); }
    static void put(RecordWriter& w, int32_t v) { w.writeInt32(v); }
    static void put(RecordWriter& w, float v) { w.writeSingle(v); }
    static void put(RecordWriter& w, double v) { w.writeDate(v); }
    static void put(RecordWriter& w, Currency v) { w.writeCurrency(v); }
    static void put(RecordWriter& w, const std::string& v) { w.writeCountedText(v); }
    template <size_t N>
    static void put(RecordWriter& w, const std::array<uint8_t, N>& v) {
        w.writeBytes(std::string(reinterpret_cast<const char*>(v.data()), N));
    }

    template <class T>
    void field(const char* name, const T& v) {
        order.push_back(name);
        elements[name] = bytesOf(v);
    }
    template <class T>
    void field(const char* name, const Array1<T>& a) {
        order.push_back(name);
        for (int i = a.lower(); i <= a.upper(); ++i)
            elements[std::string(name) + "(" + std::to_string(i) + ")"] = bytesOf(a(i));
    }
    template <class T>
    void field(const char* name, const Array2<T>& a) {
        order.push_back(name);
        for (int i = a.lower1(); i <= a.upper1(); ++i)
            for (int j = a.lower2(); j <= a.upper2(); ++j)
                elements[std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")"] =
                    bytesOf(a(i, j));
    }
    template <class T>
    void fixed(const char* name, const T& v, size_t) {
        field(name, v);  // the text itself identifies the element
    }
    // Reserved texts: their bytes as they stand.
    void rawText(const char* name, const std::string& v) {
        order.push_back(name);
        elements[name] = v;
    }
    void rawFixed(const char* name, const std::string& v, size_t) { rawText(name, v); }
};

// Sets one marker value into the first element of the named field (and, for tables of
// numbers and fixed texts, a second marker into the last element). Records the file bytes
// expected at offsets relative to the field's start.
struct MarkerSetter {
    explicit MarkerSetter(std::string name) : target(std::move(name)) {}
    std::string target;
    bool found = false;
    bool counted = false;                                // a variable text: the image grows
    std::vector<std::pair<size_t, std::string>> expect;  // relative offset -> bytes

    static void mark(int16_t& v, int k) { v = static_cast<int16_t>(0x1357 + k); }
    static void mark(int32_t& v, int k) { v = 0x12345678 + k; }
    static void mark(float& v, int k) { v = 1.5f + static_cast<float>(k); }
    static void mark(double& v, int k) { v = 45000.25 + k; }
    static void mark(Currency& v, int k) { v.scaled = 0x0102030405060708LL + k; }

    template <class T>
    void set(T& v, size_t rel, int k) {
        mark(v, k);
        expect.emplace_back(rel, Flattener::bytesOf(v));
    }
    void set(std::string& v, size_t rel, int) {
        v = "Ab";
        counted = true;
        expect.emplace_back(rel, std::string("\x02\x00"
                                             "Ab",
                                             4));
    }
    template <size_t N>
    void set(std::array<uint8_t, N>& v, size_t rel, int) {
        v.fill(0xA5);
        expect.emplace_back(rel, std::string(N, '\xA5'));
    }

    template <class T>
    static size_t sizeOf(const T& v) {
        return Flattener::bytesOf(v).size();
    }

    template <class T>
    void field(const char* name, T& v) {
        if (target != name) return;
        found = true;
        set(v, 0, 0);
    }
    template <class T>
    void field(const char* name, Array1<T>& a) {
        if (target != name) return;
        found = true;
        set(a(a.lower()), 0, 0);
        if (!counted) set(a(a.upper()), sizeOf(a(a.lower())) * static_cast<size_t>(a.upper() - a.lower()), 1);
    }
    template <class T>
    void field(const char* name, Array2<T>& a) {
        if (target != name) return;
        found = true;
        set(a(a.lower1(), a.lower2()), 0, 0);
        if (!counted) set(a(a.upper1(), a.upper2()), sizeOf(a.raw().front()) * (a.raw().size() - 1), 1);
    }
    void fixedOne(std::string& v, size_t n, size_t rel, const char* text) {
        v = fixedText(text, n);
        expect.emplace_back(rel, fixedGbkField(text, n));
    }
    void fixed(const char* name, std::string& v, size_t n) {
        if (target != name) return;
        found = true;
        fixedOne(v, n, 0, "AB");
    }
    void fixed(const char* name, Array1<std::string>& a, size_t n) {
        if (target != name) return;
        found = true;
        fixedOne(a(a.lower()), n, 0, "AB");
        fixedOne(a(a.upper()), n, n * static_cast<size_t>(a.upper() - a.lower()), "YZ");
    }
    void fixed(const char* name, Array2<std::string>& a, size_t n) {
        if (target != name) return;
        found = true;
        fixedOne(a(a.lower1(), a.lower2()), n, 0, "AB");
        fixedOne(a(a.upper1(), a.upper2()), n, n * (a.raw().size() - 1), "YZ");
    }
    void rawText(const char* name, std::string& v) {
        if (target != name) return;
        found = true;
        set(v, 0, 0);
    }
    void rawFixed(const char* name, std::string& v, size_t n) {
        if (target != name) return;
        found = true;
        v = "AB" + std::string(n - 2, ' ');
        expect.emplace_back(0, v);
    }
};

// Fills every element with a value that no reset writes: numbers 7 (colours 0x123456),
// texts "x", fixed texts "Q" padded (reserved texts likewise), raw bytes 0x5A.
struct Filler {
    static void put(int16_t& v) { v = 7; }
    static void put(int32_t& v) { v = 0x123456; }
    static void put(float& v) { v = 7.0f; }
    static void put(double& v) { v = 7.0; }
    static void put(Currency& v) { v.scaled = 70000; }
    static void put(std::string& v) { v = "x"; }
    template <size_t N>
    static void put(std::array<uint8_t, N>& v) {
        v.fill(0x5A);
    }

    template <class T>
    void field(const char*, T& v) {
        put(v);
    }
    template <class T>
    void field(const char*, Array1<T>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) put(a(i));
    }
    template <class T>
    void field(const char*, Array2<T>& a) {
        for (T& x : a.raw()) put(x);
    }
    void fixed(const char*, std::string& v, size_t n) { v = fixedText("Q", n); }
    void fixed(const char*, Array1<std::string>& a, size_t n) {
        for (int i = a.lower(); i <= a.upper(); ++i) a(i) = fixedText("Q", n);
    }
    void fixed(const char*, Array2<std::string>& a, size_t n) {
        for (std::string& x : a.raw()) x = fixedText("Q", n);
    }
    void rawText(const char*, std::string& v) { v = "x"; }
    void rawFixed(const char*, std::string& v, size_t n) { v = "Q" + std::string(n - 1, ' '); }
};

// The elements ("Name", "Name(i)", "Name(i,j)") in which two records of one kind differ; `visit`
// walks a record's fields (visitDesignFields, visitSettingsFields).
template <class Record, class Visit>
std::set<std::string> changedElements(const Record& before, const Record& after, Visit visit) {
    Flattener a, b;
    visit(before, a);
    visit(after, b);
    std::set<std::string> changed;
    for (const auto& [key, bytes] : a.elements)
        if (b.elements.at(key) != bytes) changed.insert(key);
    return changed;
}

}  // namespace kolvar::test

// A message id of one catalogue. Only that catalogue's table of names (Table: a struct whose
// static constexpr members are the ids) makes one, so code names an id through its table:
// a number written by hand, or an id of the other program's catalogue, does not compile where
// an id is meant. The main program's table is shell/MessageIds.h, the library editor's
// shell/TabuloMessageIds.h.
//
// An id reads as its plain number, so that the pending code (an int, as the records and the
// engine keep it) takes one (`ctx.LastMessageCode = msg::CoreSizeMissing;`) and an id serves
// as a case label.
#pragma once

namespace kolvar {

template <class Table>
class CatalogId {
public:
    // No message (0).
    constexpr CatalogId() = default;

    constexpr int number() const { return number_; }
    constexpr operator int() const { return number_; }
    constexpr bool operator==(const CatalogId&) const = default;

private:
    constexpr explicit CatalogId(int number) : number_(number) {}

    int number_ = 0;

    friend Table;
};

}  // namespace kolvar

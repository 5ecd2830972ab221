// Taking the rows out of a damaged preferences database before it is moved aside.
// SQLite itself stops at the first bad page it meets, and a bad root page hides every
// row; so after what SQLite can reach, the table's pages are read directly from
// the file as the WAL last committed them.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/engine/SqlitePrefs.h"

namespace engine {

namespace {
using Row = SqlitePrefs::Row;
using Value = SqlitePrefs::Value;
// The numbers expected in the kind column. DecodeRecord matches them against the value's storage
// type, so renumbering one makes it refuse rows that are already saved.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr uintmax_t kMaxFile = 256u << 20;  // a preferences file is far smaller

// Gives an empty string for a missing or oversized file, which the page reader then sees as having
// no pages. file_size reports an error as the largest uintmax_t, so that case leaves through the
// same size test.
std::string ReadAll(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec) || std::filesystem::file_size(p, ec) > kMaxFile) return {};
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bounds-checked big-endian reads over one byte range.
struct Bytes {
    std::string_view s;
    // Compares by subtraction because at + n could wrap around for a damaged length. U8 and BE do
    // no checking of their own, so callers must ask here first.
    bool Has(size_t at, size_t n) const { return at <= s.size() && n <= s.size() - at; }
    uint8_t U8(size_t at) const { return static_cast<uint8_t>(s[at]); }
    // Holds four bytes at most; a larger n would shift the first ones out.
    uint32_t BE(size_t at, int n) const {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | U8(at + i);
        return v;
    }
    // SQLite's varint: 1 to 9 bytes; false when it runs off the end.
    bool Varint(size_t& at, uint64_t& out) const {
        out = 0;
        for (int i = 0; i < 9; ++i) {
            if (!Has(at, 1)) return false;
            uint8_t b = U8(at++);
            // The ninth byte has no continuation flag and gives all eight bits: 8 * 7 + 8 = 64.
            if (i == 8) {
                out = (out << 8) | b;
                return true;
            }
            // Seven bits a byte, high group first: the bytes 81 00 (hex) give 1, then 1 << 7 =
            // 128. The position is left just past the last byte read.
            out = (out << 7) | (b & 0x7f);
            if (!(b & 0x80)) return true;
        }
        return true;
    }
};

// One record of the prefs table: key TEXT, kind INTEGER, value.
std::optional<Row> DecodeRecord(std::string_view payload) {
    Bytes r{payload};
    size_t at = 0;
    uint64_t headerSize = 0;
    if (!r.Varint(at, headerSize) || headerSize > payload.size()) return std::nullopt;
    std::vector<uint64_t> types;
    // Stopping at four types is enough to tell that a record has too many columns, however long
    // its header claims to be.
    while (at < headerSize && types.size() < 4) {
        uint64_t t = 0;
        if (!r.Varint(at, t)) return std::nullopt;
        types.push_back(t);
    }
    // The types must end exactly where the header says. Other index pages and random bytes mostly
    // fail here.
    if (at != headerSize || types.size() != 3) return std::nullopt;
    size_t body = static_cast<size_t>(headerSize);
    auto size = [](uint64_t t) -> std::optional<uint64_t> {
        // Body bytes for the serial types 0 to 9. Types 8 and 9 stand for the integers 0 and 1
        // themselves and take no body; 10 and 11 are reserved and refused below.
        static constexpr uint64_t fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        if (t < 10) return fixed[t];
        if (t < 12) return std::nullopt;
        // Text and blobs carry their length in the type: 19 is text of (19 - 12) / 2 = 3 bytes.
        return (t - 12) / 2;
    };
    uint64_t total = body;
    for (uint64_t t : types) {
        auto n = size(t);
        // Bounding each length by the payload before adding it keeps total from overflowing.
        if (!n || *n > payload.size()) return std::nullopt;
        total += *n;
    }
    // Header and bodies must fill the payload exactly. This also keeps every read in the column
    // loop below inside the payload, so U8 is called there without Has.
    if (total != payload.size()) return std::nullopt;
    std::variant<std::monostate, long long, double, std::string> cols[3];
    for (int i = 0; i < 3; ++i) {
        const uint64_t t = types[i];
        const size_t n = static_cast<size_t>(*size(t));
        if (t >= 1 && t <= 6) {
            uint64_t u = 0;
            for (size_t k = 0; k < n; ++k) u = (u << 8) | r.U8(body + k);
            const int bits = static_cast<int>(n * 8);
            // Widens a negative number: the single byte FE becomes FF...FE, which is -2. A full
            // 8-byte value is skipped, since shifting by 64 is undefined.
            if (bits < 64 && (u >> (bits - 1)) & 1) u |= ~uint64_t{0} << bits;  // sign
            cols[i] = static_cast<long long>(u);
        } else if (t == 7) {
            uint64_t u = 0;
            for (size_t k = 0; k < 8; ++k) u = (u << 8) | r.U8(body + k);
            double d;
            std::memcpy(&d, &u, sizeof d);
            cols[i] = d;
        } else if (t == 8 || t == 9) {
            // The type is the value: 8 gives 0 and 9 gives 1.
            cols[i] = static_cast<long long>(t - 8);
        } else if (t >= 13 && t % 2 == 1) {
            cols[i] = std::string(payload.substr(body, n));
        } else if (t != 0) {
            return std::nullopt;  // a blob: not one of ours
        }
        body += n;
    }
    auto* key = std::get_if<std::string>(&cols[0]);
    auto* kind = std::get_if<long long>(&cols[1]);
    if (!key || !kind) return std::nullopt;
    const auto& v = cols[2];
    // A float row may hold an integer, as SQLite can store a whole number that way, or NULL, which
    // is what it stores for NaN. The value keeps its stored type, so a float row can come out with
    // a long long in it.
    const bool fits = (*kind == kInt && std::holds_alternative<long long>(v)) ||
                      (*kind == kFloat && !std::holds_alternative<std::string>(v)) ||
                      (*kind == kText && std::holds_alternative<std::string>(v));
    if (!fits) return std::nullopt;
    return Row{*key, Value{static_cast<int>(*kind), v}};
}

// The pages as the database last committed them: the main file's, replaced by the
// WAL's frames up to its last valid commit.
class PageImage {
public:
    // Keeps a reference to db and views into wal, so both strings must outlive the image.
    PageImage(const std::string& db, const std::string& wal, uint32_t pageSize) : db_(db), size_(pageSize) {
        ReadWal(wal);
    }
    uint32_t count() const {
        uint32_t n = static_cast<uint32_t>(db_.size() / size_);
        // Pages added since the last checkpoint may exist only in the WAL, beyond the end of the
        // main file. The map is ordered, so its last key is the highest page.
        if (!wal_.empty()) n = std::max(n, wal_.rbegin()->first);
        return n;
    }
    std::string_view Page(uint32_t pgno) const {
        if (pgno == 0) return {};
        if (auto it = wal_.find(pgno); it != wal_.end()) return it->second;
        const size_t at = static_cast<size_t>(pgno - 1) * size_;
        // A last page cut short by truncation counts as absent.
        if (at + size_ > db_.size()) return {};
        return std::string_view(db_).substr(at, size_);
    }

private:
    // Adds n bytes, eight at a time, to the running pair s0 and s1. From 0, 0 the words 1 and 2
    // give s0 = 1 and s1 = 2 + 1 = 3.
    static void Checksum(Bytes b, size_t at, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
        for (size_t i = at; i + 8 <= at + n; i += 8) {
            uint32_t x0, x1;
            if (bigEndian) {
                x0 = b.BE(i, 4), x1 = b.BE(i + 4, 4);
            } else {
                std::memcpy(&x0, b.s.data() + i, 4);
                std::memcpy(&x1, b.s.data() + i + 4, 4);
            }
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }
    void ReadWal(const std::string& wal) {
        Bytes w{wal};
        // The lowest bit of the magic number tells the byte order of the checksums, so it is
        // masked out of the comparison. A WAL with another page size than the one being tried is
        // ignored.
        if (!w.Has(0, 32) || (w.BE(0, 4) & ~1u) != 0x377f0682u || w.BE(8, 4) != size_) return;
        const bool bigEndian = w.BE(0, 4) & 1;
        uint32_t s0 = 0, s1 = 0;
        Checksum(w, 0, 24, bigEndian, s0, s1);
        if (s0 != w.BE(24, 4) || s1 != w.BE(28, 4)) return;
        std::map<uint32_t, std::string_view> pending;
        for (size_t f = 32; w.Has(f, 24 + size_); f += 24 + size_) {
            // Both salts must match the header's. SQLite reuses the WAL from its start, so frames
            // of an earlier round can follow the current ones and carry other salts.
            if (w.BE(f + 8, 4) != w.BE(16, 4) || w.BE(f + 12, 4) != w.BE(20, 4)) break;
            // The sums run on from the header through every frame and are not reset. A frame that
            // fails therefore ends the reading, because nothing after it can be verified.
            Checksum(w, f, 8, bigEndian, s0, s1);
            Checksum(w, f + 24, size_, bigEndian, s0, s1);
            if (s0 != w.BE(f + 16, 4) || s1 != w.BE(f + 20, 4)) break;
            pending[w.BE(f, 4)] = w.s.substr(f + 24, size_);
            if (w.BE(f + 4, 4) != 0) {  // a commit frame
                // Frames reach the image only when their commit frame arrives; those of an
                // unfinished transaction stay in pending and are dropped. A later commit replaces
                // an earlier copy of the same page.
                for (auto& [pg, data] : pending) wal_[pg] = data;
                pending.clear();
            }
        }
    }

    const std::string& db_;
    uint32_t size_;
    std::map<uint32_t, std::string_view> wal_;
};

// Rows on the index pages (WITHOUT ROWID tables are index b-trees), skipping the pages
// the header's free list names.
std::vector<Row> RowsOnPages(const PageImage& image, uint32_t usable, bool headerOk) {
    std::set<uint32_t> freePages;
    if (headerOk) {
        Bytes h{image.Page(1)};
        uint32_t trunk = h.Has(32, 4) ? h.BE(32, 4) : 0;
        // The insert doubles as the loop check: a trunk page seen before ends the walk, so a
        // damaged list cannot run in circles.
        for (int guard = 0; trunk && guard < 100000 && freePages.insert(trunk).second; ++guard) {
            Bytes t{image.Page(trunk)};
            if (!t.Has(0, 8)) break;
            const uint32_t n = t.BE(4, 4);
            // The count may be garbage, so the end of the page also stops the loop.
            for (uint32_t i = 0; i < n && t.Has(8 + 4 * i, 4); ++i) freePages.insert(t.BE(8 + 4 * i, 4));
            trunk = t.BE(0, 4);
        }
    }
    // The largest and smallest part of a payload kept on the page itself, by SQLite's file format.
    // With 4096 usable bytes they are 1002 and 489.
    const size_t maxLocal = (usable - 12) * 64 / 255 - 23;
    const size_t minLocal = (usable - 12) * 32 / 255 - 23;
    std::vector<Row> rows;
    for (uint32_t pg = 1; pg <= image.count(); ++pg) {
        if (freePages.count(pg)) continue;
        Bytes p{image.Page(pg)};
        // The first page begins with the 100-byte file header. Cell offsets still count from the
        // start of the page, so only the b-tree header moves.
        const size_t head = pg == 1 ? 100 : 0;
        // Index b-trees keep whole rows on their interior pages too (after the child
        // pointer), and no copy of them on a leaf.
        if (!p.Has(head, 12) || (p.U8(head) != 10 && p.U8(head) != 2)) continue;
        const bool interior = p.U8(head) == 2;
        const size_t pointers = head + (interior ? 12 : 8);
        const uint32_t cells = p.BE(head + 3, 2);
        for (uint32_t c = 0; c < cells; ++c) {
            const size_t slot = pointers + 2 * c;
            if (!p.Has(slot, 2)) break;
            size_t at = p.BE(slot, 2) + (interior ? 4 : 0);
            uint64_t payloadSize = 0;
            // A damaged cell is skipped without giving up the page, as its neighbours may be
            // whole. Payloads above 16 MiB are taken as damage.
            if (at >= usable || !p.Varint(at, payloadSize) || payloadSize > (1u << 24)) continue;
            size_t local = payloadSize;
            if (payloadSize > maxLocal) {
                // Of 5000 bytes with 4096 usable, 489 + 4511 % 4092 = 908 stay here and the other
                // 4092 fill one overflow page. For 3000 bytes the sum is 3000, above 1002, so only
                // 489 stay.
                const size_t k = minLocal + (payloadSize - minLocal) % (usable - 4);
                local = k <= maxLocal ? k : minLocal;
            }
            if (!p.Has(at, local) || at + local > usable) continue;
            std::string payload(p.s.substr(at, local));
            if (payloadSize > local) {
                if (!p.Has(at + local, 4)) continue;
                uint32_t next = p.BE(at + local, 4);
                std::set<uint32_t> seen;
                // An overflow page starts with the number of the next one. Zero ends the chain,
                // and a page met twice ends it too.
                while (payload.size() < payloadSize && next && seen.insert(next).second) {
                    Bytes o{image.Page(next)};
                    if (!o.Has(0, usable)) break;
                    payload.append(o.s.substr(4, std::min<size_t>(usable - 4, payloadSize - payload.size())));
                    next = o.BE(0, 4);
                }
                // A broken chain would give a truncated value, so the whole row is dropped.
                if (payload.size() != payloadSize) continue;
            }
            // Pages are not tied to a table here; the decoder's strict column test is what keeps
            // foreign cells out.
            if (auto row = DecodeRecord(payload)) rows.push_back(std::move(*row));
        }
    }
    return rows;
}

std::vector<Row> RowsFromPages(const std::filesystem::path& file) {
    const std::string db = ReadAll(file);
    const std::string wal = ReadAll(file.string() + "-wal");
    Bytes h{db};
    const bool headerOk = h.Has(0, 100) && std::memcmp(db.data(), "SQLite format 3", 16) == 0;
    std::vector<uint32_t> sizes;
    if (headerOk) {
        uint32_t s = h.BE(16, 2);
        // The field has 16 bits and cannot hold 65536, so the format writes 1 for it.
        if (s == 1) s = 65536;
        if (s >= 512 && s <= 65536 && (s & (s - 1)) == 0) sizes.push_back(s);
    }
    if (sizes.empty())  // a damaged header: try every page size, keep the one that reads best
        for (uint32_t s = 512; s <= 65536; s *= 2) sizes.push_back(s);
    std::vector<Row> best;
    for (uint32_t s : sizes) {
        const uint32_t reserved = headerOk ? h.U8(20) : 0;
        // SQLite needs at least 480 usable bytes a page. The test also keeps the subtraction in
        // the next call from wrapping.
        if (reserved + 480 > s) continue;
        PageImage image(db, wal, s);
        std::vector<Row> rows = RowsOnPages(image, s - reserved, headerOk);
        // On a tie the smaller page size stays.
        if (rows.size() > best.size()) best = std::move(rows);
    }
    return best;
}

// What SQLite reaches: forward from the first key, then back from the last, each until
// the first damaged page. Complete when the forward pass ran to the end.
std::vector<Row> RowsFromSqlite(const std::filesystem::path& file, bool& complete) {
    complete = false;
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, 2000);
    for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key",
                            "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) break;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            Row row;
            const unsigned char* k = sqlite3_column_text(s, 0);
            if (!k) continue;
            // Asks for the length after the text, since the text call may convert the value. Using
            // the length keeps zero bytes inside a key.
            row.key.assign(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            row.value.kind = sqlite3_column_int(s, 1);
            switch (sqlite3_column_type(s, 2)) {
                case SQLITE_INTEGER: row.value.v = static_cast<long long>(sqlite3_column_int64(s, 2)); break;
                case SQLITE_FLOAT: row.value.v = sqlite3_column_double(s, 2); break;
                case SQLITE_TEXT: {
                    const unsigned char* t = sqlite3_column_text(s, 2);
                    row.value.v = std::string(reinterpret_cast<const char*>(t),
                                              static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                    break;
                }
                // NULL and blobs leave the value empty; the row is kept with its kind.
                default: break;
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        // A pass that got to SQLITE_DONE walked the whole table. Otherwise the second pass may
        // list some rows again, which Salvage filters out.
        if (rc == SQLITE_DONE) {
            complete = true;
            break;
        }
    }
    sqlite3_close(db);
    return rows;
}
}  // namespace

std::vector<SqlitePrefs::Row> SqlitePrefs::Salvage(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    bool complete = false;
    std::vector<Row> rows = RowsFromSqlite(file, complete);
    std::map<std::string, size_t> seen;
    std::vector<Row> out;
    auto add = [&](Row&& r) {
        // The first row with a key wins. SQLite's rows are added first, so an outdated copy found
        // on a raw page cannot replace them.
        if (seen.emplace(r.key, out.size()).second) out.push_back(std::move(r));
    };
    for (Row& r : rows) add(std::move(r));
    // Skipped after a complete pass, because raw pages could only add outdated rows then.
    if (!complete)
        for (Row& r : RowsFromPages(file)) add(std::move(r));
    return out;
}

}  // namespace engine

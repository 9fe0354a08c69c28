/*
 * Packs a list of texts or of records into one byte string and unpacks it again. The encoders
 * append through the Put helpers, and the decoders walk the same layout with a Reader whose
 * failure flag latches, so several values can be read before it is tested. A version byte comes
 * first, then a count, then the items; bytes left over after the last item make the whole blob
 * invalid. A decoder returns the complete list or nothing.
 */
#include "engine/store/ListCodec.h"

#include <bit>
#include <cstdint>

namespace engine::store {
namespace {

constexpr char kTextListVersion = 1;
constexpr char kRecordListVersion = 1;

// Field type tags, written into files: never renumber.
enum : uint8_t { kFieldInt = 1, kFieldFloat = 2, kFieldDouble = 3, kFieldText = 4 };

// The shifts work on the value, so the lowest byte goes first whatever the machine's own byte
// order: 258 is written as 02 01 00 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutBytes(std::string& out, std::string_view bytes) {
    PutU32(out, static_cast<uint32_t>(bytes.size()));
    out.append(bytes);
}

// A cursor over borrowed bytes. After the first read that does not fit, ok_ stays false and later
// reads return 0 or an empty view without moving. Neither a version nor a field tag is 0, so a
// missing byte fails those checks too.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - pos_; }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    uint64_t U64() { return Little(8); }
    // The result is a view into the input, so callers copy whatever must outlive the blob.
    std::string_view Bytes() {
        const uint32_t size = U32();
        if (!Need(size)) return {};
        std::string_view out = bytes_.substr(pos_, size);
        pos_ += size;
        return out;
    }
    // A count of items that each take at least `minSize` bytes cannot exceed what is left.
    uint32_t Count(size_t minSize) {
        const uint32_t count = U32();
        // With 10 bytes left and a minSize of 4, a count of 2 passes and 3 fails, before the
        // caller allocates anything for it.
        if (ok_ && count > Left() / minSize) ok_ = false;
        return ok_ ? count : 0;
    }

  private:
    bool Need(size_t n) {
        if (!ok_ || Left() < n) ok_ = false;
        return ok_;
    }
    uint64_t Little(int n) {
        if (!Need(static_cast<size_t>(n))) return 0;
        uint64_t v = 0;
        // Going through uint8_t keeps a byte of 0x80 or more, negative where char is signed, from
        // filling the higher bits with ones.
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += static_cast<size_t>(n);
        return v;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

// A list holding just "ab" becomes 01, 01 00 00 00, 02 00 00 00, 61 62: 11 bytes.
std::string EncodeTextList(std::span<const std::string> items) {
    std::string out(1, kTextListVersion);
    PutU32(out, static_cast<uint32_t>(items.size()));
    for (const std::string& item : items) PutBytes(out, item);
    return out;
}

std::optional<std::vector<std::string>> DecodeTextList(std::string_view bytes) {
    Reader in(bytes);
    if (in.U8() != kTextListVersion) return std::nullopt;
    // An empty text still occupies its 4-byte length, so that is the smallest item.
    const uint32_t count = in.Count(4);
    std::vector<std::string> items;
    items.reserve(count);
    for (uint32_t i = 0; i < count && in.Ok(); ++i) items.emplace_back(in.Bytes());
    if (!in.Ok() || !in.AtEnd()) return std::nullopt;
    return items;
}

std::string EncodeRecordList(std::span<const SaveRecord> records) {
    std::string out(1, kRecordListVersion);
    PutU32(out, static_cast<uint32_t>(records.size()));
    for (const SaveRecord& record : records) {
        PutU32(out, static_cast<uint32_t>(record.Fields().size()));
        for (const SaveField& field : record.Fields()) {
            PutBytes(out, field.name);
            if (const int64_t* i = std::get_if<int64_t>(&field.value)) {
                out.push_back(static_cast<char>(kFieldInt));
                PutU64(out, static_cast<uint64_t>(*i));
            } else if (const float* f = std::get_if<float>(&field.value)) {
                out.push_back(static_cast<char>(kFieldFloat));
                PutU32(out, std::bit_cast<uint32_t>(*f));
            } else if (const double* d = std::get_if<double>(&field.value)) {
                out.push_back(static_cast<char>(kFieldDouble));
                PutU64(out, std::bit_cast<uint64_t>(*d));
            } else {
                out.push_back(static_cast<char>(kFieldText));
                PutBytes(out, std::get<std::string>(field.value));
            }
        }
    }
    return out;
}

std::optional<std::vector<SaveRecord>> DecodeRecordList(std::string_view bytes) {
    Reader in(bytes);
    if (in.U8() != kRecordListVersion) return std::nullopt;
    // A record without fields still takes 4 bytes for its field count, which bounds how many
    // records are allocated here.
    const uint32_t count = in.Count(4);
    std::vector<SaveRecord> records(count);
    for (SaveRecord& record : records) {
        // An empty name with a 4-byte payload makes 9 bytes, so 20 bytes left allow at most 2
        // fields.
        const uint32_t fields = in.Count(4 + 1 + 4);  // name length, tag, smallest payload
        for (uint32_t f = 0; f < fields && in.Ok(); ++f) {
            // The name is stored ahead of the tag. If it was cut short, U8 returns 0 and the
            // switch ends in default.
            std::string name(in.Bytes());
            switch (in.U8()) {
                case kFieldInt:
                    record.AddInt(std::move(name), static_cast<int64_t>(in.U64()));
                    break;
                case kFieldFloat:
                    record.AddFloat(std::move(name), std::bit_cast<float>(in.U32()));
                    break;
                case kFieldDouble:
                    record.AddDouble(std::move(name), std::bit_cast<double>(in.U64()));
                    break;
                case kFieldText:
                    record.AddText(std::move(name), std::string(in.Bytes()));
                    break;
                default:
                    return std::nullopt;
            }
        }
        if (!in.Ok()) return std::nullopt;
    }
    if (!in.Ok() || !in.AtEnd()) return std::nullopt;
    return records;
}

}  // namespace engine::store

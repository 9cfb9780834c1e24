// Build-time tool: turns a list of resource files into C++ sources of one
// read-only resource index (a lookup function from key to bytes).
//
//   malvor_resource_generator --manifest FILE --output DIR --namespace NS --function NAME
//
// The manifest holds one resource per line: "<file name>\t<source path>". The
// key of a resource is the identifier form of its file name; the index stores
// key, hash, size and bytes (followed by one zero byte that the size does not
// count). A source ending in ".woff" is unwrapped into the TrueType/OpenType
// file it carries. Two files with the same key, or two keys with the same hash,
// stop the build. Sources are only rewritten when their text changes.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Resource
{
    std::string name;
    fs::path source;
    std::string key;
    std::int32_t hash = 0;
    std::vector<unsigned char> bytes;
};

std::string toKey (const std::string& name)
{
    std::string key;
    for (const char c : name)
    {
        if (c == ' ' || c == '.')
            key += '_';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            key += c;
    }
    if (! key.empty() && key.front() >= '0' && key.front() <= '9')
        key.insert (key.begin(), '_');
    return key;
}

// hash = hash * 31 + byte, bytes read as signed 8-bit values, wrapping at 32 bits.
std::int32_t hashKey (const std::string& key)
{
    std::uint32_t h = 0;
    for (const char c : key)
        h = h * 31u + (std::uint32_t) (std::int32_t) (signed char) c;
    return (std::int32_t) h;
}

std::optional<std::vector<unsigned char>> readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return std::nullopt;
    return std::vector<unsigned char> ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
}

std::uint32_t read32 (const std::vector<unsigned char>& d, size_t at)
{
    return ((std::uint32_t) d[at] << 24) | ((std::uint32_t) d[at + 1] << 16) | ((std::uint32_t) d[at + 2] << 8) | d[at + 3];
}

std::uint16_t read16 (const std::vector<unsigned char>& d, size_t at)
{
    return (std::uint16_t) ((d[at] << 8) | d[at + 1]);
}

void put32 (std::vector<unsigned char>& d, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        d.push_back ((unsigned char) (v >> shift));
}

void put16 (std::vector<unsigned char>& d, std::uint16_t v)
{
    d.push_back ((unsigned char) (v >> 8));
    d.push_back ((unsigned char) v);
}

// WOFF 1.0: a header, a table directory and (zlib-compressed) sfnt tables.
// Rebuilds the plain font file with its tables in directory order.
std::optional<std::vector<unsigned char>> unwrapWoff (const std::vector<unsigned char>& woff, std::string& error)
{
    if (woff.size() < 44 || read32 (woff, 0) != 0x774F4646u)
    {
        error = "not a WOFF file";
        return std::nullopt;
    }
    const auto flavor = read32 (woff, 4);
    const auto numTables = read16 (woff, 12);
    if (numTables == 0 || woff.size() < 44 + (size_t) numTables * 20)
    {
        error = "truncated WOFF table directory";
        return std::nullopt;
    }

    struct Table { std::uint32_t tag, checksum; std::vector<unsigned char> data; };
    std::vector<Table> tables;
    for (size_t i = 0; i < numTables; ++i)
    {
        const size_t at = 44 + i * 20;
        const auto tag = read32 (woff, at), offset = read32 (woff, at + 4), compLength = read32 (woff, at + 8);
        const auto origLength = read32 (woff, at + 12), checksum = read32 (woff, at + 16);
        if ((size_t) offset + compLength > woff.size() || compLength > origLength)
        {
            error = "WOFF table outside the file";
            return std::nullopt;
        }
        Table t { tag, checksum, std::vector<unsigned char> (origLength) };
        if (compLength == origLength)
        {
            std::copy_n (woff.begin() + offset, origLength, t.data.begin());
        }
        else
        {
            uLongf produced = origLength;
            if (uncompress (t.data.data(), &produced, woff.data() + offset, compLength) != Z_OK || produced != origLength)
            {
                error = "WOFF table does not inflate";
                return std::nullopt;
            }
        }
        tables.push_back (std::move (t));
    }

    std::uint16_t entrySelector = 0;
    while ((1u << (entrySelector + 1)) <= numTables)
        ++entrySelector;
    const auto searchRange = (std::uint16_t) ((1u << entrySelector) * 16);

    std::vector<unsigned char> out;
    put32 (out, flavor);
    put16 (out, numTables);
    put16 (out, searchRange);
    put16 (out, entrySelector);
    put16 (out, (std::uint16_t) (numTables * 16 - searchRange));

    std::uint32_t offset = 12 + 16u * numTables;
    for (const auto& t : tables)
    {
        put32 (out, t.tag);
        put32 (out, t.checksum);
        put32 (out, offset);
        put32 (out, (std::uint32_t) t.data.size());
        offset += ((std::uint32_t) t.data.size() + 3u) & ~3u;
    }
    for (const auto& t : tables)
    {
        out.insert (out.end(), t.data.begin(), t.data.end());
        while (out.size() % 4 != 0)
            out.push_back (0);
    }
    return out;
}

// The bytes as string-literal lines: the compiler adds the trailing zero byte.
void writeBytes (std::ostream& out, const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
    {
        out << "\"\"";
        return;
    }
    size_t column = 0;
    out << '"';
    for (const auto b : bytes)
    {
        if (column >= 100)
        {
            out << "\"\n\"";
            column = 0;
        }
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?')
        {
            out << (char) b;
            column += 1;
        }
        else
        {
            const char digits[] = { '\\', (char) ('0' + ((b >> 6) & 7)), (char) ('0' + ((b >> 3) & 7)), (char) ('0' + (b & 7)), 0 };
            out << digits;
            column += 4;
        }
    }
    out << '"';
}

bool writeIfChanged (const fs::path& path, const std::string& text)
{
    if (auto old = readFile (path); old && std::string (old->begin(), old->end()) == text)
        return true;
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << text;
    return (bool) out;
}

int fail (const std::string& message)
{
    std::cerr << "resource generator: error: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    for (const auto* required : { "--manifest", "--output", "--namespace", "--function" })
        if (args.count (required) == 0)
            return fail (std::string ("missing argument ") + required);

    std::ifstream manifest (args["--manifest"]);
    if (! manifest)
        return fail ("cannot read manifest " + args["--manifest"]);

    std::vector<Resource> resources;
    std::string line;
    while (std::getline (manifest, line))
    {
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const auto tab = line.find ('\t');
        if (tab == std::string::npos)
            return fail ("malformed manifest line: " + line);
        Resource r;
        r.name = line.substr (0, tab);
        r.source = line.substr (tab + 1);
        r.key = toKey (r.name);
        if (r.key.empty())
            return fail ("resource name \"" + r.name + "\" has no usable characters");
        r.hash = hashKey (r.key);
        auto bytes = readFile (r.source);
        if (! bytes)
            return fail ("cannot read " + r.source.string());
        if (r.source.extension() == ".woff")
        {
            std::string error;
            auto font = unwrapWoff (*bytes, error);
            if (! font)
                return fail (r.source.string() + ": " + error);
            bytes = std::move (font);
        }
        if (bytes->size() > (size_t) INT32_MAX)
            return fail (r.source.string() + " is too large");
        r.bytes = std::move (*bytes);
        resources.push_back (std::move (r));
    }

    std::map<std::string, const Resource*> byKey;
    std::map<std::int32_t, const Resource*> byHash;
    for (const auto& r : resources)
    {
        if (auto [it, added] = byKey.emplace (r.key, &r); ! added)
            return fail ("duplicate resource key " + r.key + ": " + it->second->source.string() + " and " + r.source.string());
        if (auto [it, added] = byHash.emplace (r.hash, &r); ! added)
            return fail ("resource keys " + it->second->key + " and " + r.key + " share the hash " + std::to_string (r.hash));
    }

    const fs::path outDir = args["--output"];
    std::error_code ec;
    fs::create_directories (outDir, ec);
    const auto& ns = args["--namespace"];
    const auto& function = args["--function"];
    const std::string dataNs = "resource_index_data";

    for (size_t i = 0; i < resources.size(); ++i)
    {
        std::ostringstream src;
        src << "// Generated from " << resources[i].name << "; do not edit.\n"
            << "namespace " << ns << "::" << dataNs << "\n{\n"
            << "extern const char data" << i << "[];\n"
            << "alignas (8) const char data" << i << "[" << resources[i].bytes.size() + 1 << "] =\n";
        writeBytes (src, resources[i].bytes);
        src << ";\n}\n";
        if (! writeIfChanged (outDir / ("data_" + std::to_string (i) + ".cpp"), src.str()))
            return fail ("cannot write " + (outDir / ("data_" + std::to_string (i) + ".cpp")).string());
    }

    std::vector<size_t> order (resources.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return resources[a].hash < resources[b].hash; });

    std::ostringstream index;
    index << "// Generated resource index of " << resources.size() << " resources; do not edit.\n"
          << "#include <cstdint>\n#include <cstring>\n\n"
          << "namespace " << ns << "::" << dataNs << "\n{\n";
    for (size_t i = 0; i < resources.size(); ++i)
        index << "extern const char data" << i << "[];\n";
    index << "\nnamespace\n{\nstruct Entry\n{\n    std::int32_t hash;\n    std::int32_t size;\n    const char* key;\n    const char* data;\n};\n\n"
          << "// Sorted by hash.\nconst Entry entries[] = {\n";
    for (const auto i : order)
        index << "    { " << resources[i].hash << ", " << resources[i].bytes.size() << ", \"" << resources[i].key << "\", data" << i << " },\n";
    if (resources.empty())
        index << "    { 0, 0, nullptr, nullptr },\n";
    index << "};\nconstexpr std::size_t numEntries = " << resources.size() << ";\n} // namespace\n} // namespace "
          << ns << "::" << dataNs << "\n\n"
          << "namespace " << ns << "\n{\n"
          << "const char* " << function << " (const char* key, int& size);\n\n"
          << "// Binary search on the hash, then the key text must match too: a name that only\n"
          << "// shares the hash of an entry is not that entry.\n"
          << "const char* " << function << " (const char* key, int& size)\n{\n"
          << "    using namespace " << dataNs << ";\n"
          << "    size = 0;\n"
          << "    if (key == nullptr || *key == 0)\n        return nullptr;\n"
          << "    std::uint32_t h = 0;\n"
          << "    for (auto* p = key; *p != 0; ++p)\n"
          << "        h = h * 31u + (std::uint32_t) (std::int32_t) (signed char) *p;\n"
          << "    const auto hash = (std::int32_t) h;\n"
          << "    std::size_t lo = 0, hi = numEntries;\n"
          << "    while (lo < hi)\n    {\n"
          << "        const auto mid = lo + (hi - lo) / 2;\n"
          << "        if (entries[mid].hash < hash)\n            lo = mid + 1;\n"
          << "        else\n            hi = mid;\n    }\n"
          << "    if (lo == numEntries || entries[lo].hash != hash || std::strcmp (entries[lo].key, key) != 0)\n"
          << "        return nullptr;\n"
          << "    size = entries[lo].size;\n"
          << "    return entries[lo].data;\n}\n} // namespace " << ns << "\n";
    if (! writeIfChanged (outDir / "index.cpp", index.str()))
        return fail ("cannot write " + (outDir / "index.cpp").string());
    return 0;
}

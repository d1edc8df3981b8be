/*
 * Turns scenario lines into tokens, and converts between token text and raw values. A token keeps
 * its quotes and escapes when the line is split, so decoding is a separate later step that can
 * still tell a quoted string from a bare word. The functions share no state; malformed quoting
 * throws std::runtime_error, while text that is not a number gives an empty optional.
 */
#include "text.h"

#include <charconv>
#include <stdexcept>

namespace landhost {

std::vector<std::string> tokenize(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Tested only where a token would start, so a#b stays one token.
    if (i >= line.size() || line[i] == '#') break;
    std::string tok;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] == '"') {
        tok += line[i++];
        while (i < line.size() && line[i] != '"') {
          // Copies the backslash here and the escaped character on the next line, so \" does not
          // end the quoted part.
          if (line[i] == '\\' && i + 1 < line.size()) tok += line[i++];
          tok += line[i++];
        }
        if (i >= line.size()) throw std::runtime_error("unclosed quote");
      }
      // Appends an ordinary character or the closing quote; the token then runs on to the next
      // blank, so s:"a b"c is one token.
      tok += line[i++];
    }
    out.push_back(std::move(tok));
  }
  return out;
}

bool isQuoted(std::string_view t) { return t.size() >= 2 && t.front() == '"' && t.back() == '"'; }

std::string unquote(std::string_view t) {
  if (!isQuoted(t)) throw std::runtime_error("expected a quoted string: " + std::string(t));
  t = t.substr(1, t.size() - 2);
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c != '\\') {
      r += c;
      continue;
    }
    if (++i >= t.size()) throw std::runtime_error("lone backslash");
    switch (t[i]) {
      case 't': r += '\t'; break;
      case 'r': r += '\r'; break;
      case 'n': r += '\n'; break;
      case '0': r += '\0'; break;
      case '\\': r += '\\'; break;
      case '"': r += '"'; break;
      case 'x': {
        int v = 0;
        // Cannot throw: i is below t.size() here, so i + 1 is at most the size and hex merely
        // comes out short.
        auto hex = t.substr(i + 1, 2);
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // The pointer check catches a parse that stops early, as in \x4G, where only the 4 is
        // read.
        if (hex.size() != 2 || ec != std::errc() || p != hex.data() + 2) throw std::runtime_error("bad \\x escape");
        r += static_cast<char>(v);
        i += 2;
        break;
      }
      default: throw std::runtime_error(std::string("unknown escape \\") + t[i]);
    }
  }
  return r;
}

std::string quote(std::string_view bytes) {
  static const char *hex = "0123456789ABCDEF";
  std::string r = "\"";
  // Unsigned, so that bytes from 0x80 up give table indexes 8 to 15 below: 0xE9 becomes \xE9.
  for (unsigned char c : bytes) {
    switch (c) {
      case '\t': r += "\\t"; break;
      case '\r': r += "\\r"; break;
      case '\n': r += "\\n"; break;
      case '\\': r += "\\\\"; break;
      case '"': r += "\\\""; break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          r += static_cast<char>(c);
        } else {
          r += "\\x";
          r += hex[c >> 4];
          r += hex[c & 15];
        }
    }
  }
  return r + "\"";
}

std::optional<long long> toInt(std::string_view s) {
  long long v = 0;
  // std::from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Rejects empty text, a lone +, overflow and trailing characters: 12a stops at the a.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> toDouble(std::string_view s) {
  double v = 0;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string doubleText(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // std::to_chars writes no terminating NUL, so the end comes from r.ptr.
  return std::string(buf, r.ptr);
}

}  // namespace landhost

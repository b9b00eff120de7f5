#pragma once
// The character classes of the snippet pages' byte texts (Windows-1252): plain ASCII, so a
// byte at or above 128 is in none of them and the answers never follow the locale.
namespace AscCls {

constexpr bool IsLwr(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsUpr(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLtr(char c) { return IsLwr(c) || IsUpr(c); }
constexpr bool IsDgt(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAlnm(char c) { return IsLtr(c) || IsDgt(c); }
// Blank, TAB, LF, VT, FF and CR.
constexpr bool IsSpc(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// What an e-mail address is made of.
constexpr bool IsEmlChr(char c) { return IsAlnm(c) || c == '-' || c == '.' || c == '@' || c == '_' || c == '~'; }
constexpr char ToLwr(char c) { return IsUpr(c) ? char(c - 'A' + 'a') : c; }

}  // namespace AscCls

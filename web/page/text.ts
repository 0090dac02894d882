// Files as the desktop reads them: the bytes of valid UTF-8 as UTF-8 (a
// leading byte-order mark dropped), anything else as Shift_JIS, so that
// files made on Japanese Windows and files made here both read.
function decodeText(bytes: Uint8Array): string {
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder("shift_jis").decode(bytes);
  }
}

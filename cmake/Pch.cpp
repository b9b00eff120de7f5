// The host of the layers' precompiled headers (tl_pch): the headers are compiled with the
// layers' flags once and every layer reuses them. Nothing else is built from it.

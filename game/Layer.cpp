// Keeps the layer library non-empty.

// Placeholder translation unit for a library group that has no sources yet.

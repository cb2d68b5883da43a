// The baker.

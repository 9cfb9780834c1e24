// Placeholder until the schemas land.

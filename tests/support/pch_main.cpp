// The program that builds the tests' precompiled header; it has no cases.

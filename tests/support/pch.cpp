// The object the test programs' precompiled header is made with (land_gtest).

// A library that loads but serves no classes (it exports no entry points).
extern "C" int kc_test_no_entry_marker()
{
    return 42;
}
